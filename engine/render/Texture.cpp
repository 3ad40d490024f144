/*
 * Holds RGBA pixels that may be painted late. Deferred keeps a size and a paint function; the
 * first access to the pixels runs Paint, which fills them and drops the function. Painting leaves
 * this texture's version alone, while SetPixel raises it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Rounds to nearest: 0.5 becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

// The buffer is sized from width_ and height_, so they must stay declared before pixels_.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

std::shared_ptr<Texture> Texture::Deferred(int width, int height,
                                           std::function<std::shared_ptr<Texture>()> paint) {
    // The real size is set afterwards, so Create allocates one pixel and not the whole image.
    auto texture = Create(0, 0);
    texture->width_ = std::max(1, width);
    texture->height_ = std::max(1, height);
    texture->pixels_.clear();
    texture->paint_ = std::move(paint);
    return texture;
}

void Texture::Paint() const {
    const auto paint = std::move(paint_);
    // A moved-from std::function has no specified state; null is what painted() and the accessors
    // test for.
    paint_ = nullptr;
    std::shared_ptr<Texture> made = paint ? paint() : nullptr;
    if (made && made->width() == width_ && made->height() == height_) {
        pixels_ = std::move(made->mutablePixels());
        return;
    }
    Log::Error("texture \"" + name + "\": painted " +
               (made ? std::to_string(made->width()) + "x" + std::to_string(made->height())
                     : std::string("nothing")) +
               ", expected " + std::to_string(width_) + "x" + std::to_string(height_));
    // Full-size clear pixels keep later indexing within the buffer.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Until painted, the buffer is empty and has nothing to index.
    if (paint_) Paint();
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
    PixelsChanged();
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    if (paint_) Paint();
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return Color::FromRgba32(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

}  // namespace engine
