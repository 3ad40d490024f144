#pragma once
// An RGBA8 image kept on the CPU; a render device uploads it on first use and caches its own
// handle in `deviceHandle` (keyed by `version`, bumped whenever the pixels change).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Texture final {
  public:
    Texture(int width, int height);
    static std::shared_ptr<Texture> Create(int width, int height) {
        return std::make_shared<Texture>(width, height);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // RGBA, row 0 at the top
    std::vector<std::uint8_t>& mutablePixels() {
        ++version_;
        return pixels_;
    }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    std::uint64_t version() const { return version_; }
    std::string name;

    // Owned by the device that drew the texture last; released by that device.
    mutable std::shared_ptr<void> deviceHandle;
    mutable std::uint64_t deviceVersion = 0;

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
