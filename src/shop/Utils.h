#pragma once
// Texture helpers of the game.
#include <memory>

#include "engine/render/Texture.h"
#include "shop/Gradient.h"

namespace Korvo::Strakka::MyGame {

class Utils final {
  public:
    Utils() = delete;

    static constexpr int kGradientRows = 10;

    // A texture 1 pixel wide and 10 high holding the gradient from its start in the bottom row to
    // its end in the top row (row y, counted from the bottom, has the colour at y / 9). Sampling
    // clamps at the edges: the engine never wraps a texture. Null for an empty gradient.
    static std::shared_ptr<engine::Texture> CreateTexture(const Gradient& gradient);
};

}  // namespace Korvo::Strakka::MyGame
