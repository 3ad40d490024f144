#pragma once
// Draws the loaded scenes once per frame: clears with the main camera's background, draws the
// world renderers of active objects by ascending sorting order (hierarchy order among equals)
// through that camera, then the screen overlays by overlay order. Scratch lists are kept between
// frames, so a steady scene draws without allocating.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

class Camera;
class GameObject;
class RenderDevice;
class ScreenOverlay;

class SceneRenderer final : public FrameRenderer {
  public:
    explicit SceneRenderer(RenderDevice& device) : device_(&device) {}

    void RenderFrame(Engine& engine) override;
    RenderDevice& device() { return *device_; }
    void SetDevice(RenderDevice& device) { device_ = &device; }

    // Writes the next drawn frame to a PNG file: after the overlays, before it is presented; for
    // CaptureLayers::World after the world, before the overlays.
    void RequestCapture(std::filesystem::path path, CaptureLayers layers = CaptureLayers::Screen) {
        (layers == CaptureLayers::World ? worldCaptures_ : captures_).push_back(std::move(path));
    }
    bool CapturePending() const { return !captures_.empty() || !worldCaptures_.empty(); }
    // The view of the last frame (world to screen), for tools that map positions.
    const ViewTransform& lastView() const { return view_; }
    std::int64_t framesDrawn() const { return framesDrawn_; }

  private:
    struct Entry {
        int order;
        std::uint32_t sequence;
        Renderer* renderer;
    };
    struct OverlayEntry {
        int order;
        std::uint32_t sequence;
        ScreenOverlay* overlay;
    };
    void Collect(GameObject& object);

    RenderDevice* device_;
    std::vector<Entry> entries_;
    std::vector<OverlayEntry> overlays_;
    std::vector<std::filesystem::path> captures_;
    std::vector<std::filesystem::path> worldCaptures_;
    Camera* camera_ = nullptr;
    // The engine run and its structure version the renderer list was collected at.
    bool collected_ = false;
    std::uint64_t collectedEngine_ = 0;
    std::uint64_t collectedVersion_ = 0;
    ViewTransform view_;
    std::int64_t framesDrawn_ = 0;
};

}  // namespace engine
