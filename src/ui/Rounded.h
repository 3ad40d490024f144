#pragma once
// Rounded-rectangle faces for cards, pills, rows and bars.
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"

namespace Korvo::Strakka::Ui {

class Rounded final {
  public:
    Rounded() = delete;

    // A face shown at `size` canvas units with corners of `radius`: painted at half that size
    // (images stretch their sprite, the corners stay round), once a run for each size
    // (engine::RoundedTextureCache), whichever screen asks.
    static engine::SpritePtr Rect(engine::Vector2 size, float radius);
    // The same with fully round ends: a pill.
    static engine::SpritePtr Pill(engine::Vector2 size) { return Rect(size, size.y * 0.5f); }
};

}  // namespace Korvo::Strakka::Ui
