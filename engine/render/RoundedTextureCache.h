#pragma once
// Rounded-rectangle sprites by size: each size, corner radius and edge softness is painted once
// per engine run and shared by every screen that asks for it, so building a screen of cards and
// pill buttons paints nothing it has painted before. One cache per engine run.
#include "engine/render/Sprite.h"

namespace engine {

class RoundedTextureCache final {
  public:
    // A width x height rounded rectangle (white, for the image's colour to tint), named
    // "rounded-WxH-R" by its size and radius in pixels.
    static SpritePtr Get(int width, int height, float radius, float softness = 1.5f);
    // How many textures the cache has painted in this run.
    static int Painted();
};

}  // namespace engine
