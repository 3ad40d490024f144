#pragma once
// Writes what a render device shows to a PNG file (screenshots, sharing, end-to-end checks).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class RenderDevice;

// What a capture of a frame holds: all of it, or the world alone (the scene drawn through its
// camera, without the screen overlays laid over it: canvases, popups, banners).
enum class CaptureLayers { Screen, World };

class ScreenCapture final {
  public:
    // RGBA rows from the top. False (with an error naming the file) when it cannot be written.
    static bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba,
                         int width, int height);
    // Reads the device's current frame and writes it; the parent folder is created when missing.
    static bool Capture(RenderDevice& device, const std::filesystem::path& path);
};

}  // namespace engine
