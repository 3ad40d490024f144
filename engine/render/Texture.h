#pragma once
// An RGBA8 image kept on the CPU; a render device uploads it on first use and caches its own
// handle in `deviceHandle` (keyed by `version`, bumped whenever the pixels change). A deferred
// texture knows its size at once and paints its pixels when they are first read or written, so
// a picture a run never shows (most of a catalogue's icons) is never painted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/DrawnState.h"

namespace engine {

class Texture final {
  public:
    Texture(int width, int height);
    static std::shared_ptr<Texture> Create(int width, int height) {
        return std::make_shared<Texture>(width, height);
    }

    // A width x height texture whose pixels `paint` makes when they are first needed (a texture
    // of another size from it is an error, logged, and leaves the pixels clear).
    static std::shared_ptr<Texture> Deferred(int width, int height,
                                             std::function<std::shared_ptr<Texture>()> paint);

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA, row 0 at the top.
    const std::vector<std::uint8_t>& pixels() const {
        if (paint_) Paint();
        return pixels_;
    }
    std::vector<std::uint8_t>& mutablePixels() {
        if (paint_) Paint();
        PixelsChanged();
        return pixels_;
    }
    // False for a deferred texture until its pixels are first needed.
    bool painted() const { return !paint_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    std::uint64_t version() const { return version_; }
    // The DrawnState count when the pixels last changed.
    std::uint64_t changedAt() const { return changedAt_; }
    std::string name;

    // Owned by the device that drew the texture last; released by that device.
    mutable std::shared_ptr<void> deviceHandle;
    mutable std::uint64_t deviceVersion = 0;

  private:
    void Paint() const;
    // A new pixel version, counted as a change of what is drawn.
    void PixelsChanged() {
        ++version_;
        DrawnState::Changed();
        changedAt_ = DrawnState::version();
    }

    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::function<std::shared_ptr<Texture>()> paint_;
    std::uint64_t version_ = 1;
    std::uint64_t changedAt_ = DrawnState::version();
};

}  // namespace engine
