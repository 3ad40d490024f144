#pragma once
// The game's logo, drawn in code: a one-stroke figure (the house drawn without lifting the pen)
// with most of its stroke already drawn, the pen at the stroke's end showing the theme's logo
// sprite, and the game's name below.
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine {
class Transform;
}

namespace Korvo::Strakka {

class GameLogo final {
  public:
    GameLogo() = delete;

    // Builds the logo into a rectangle of `layout` under `parent` (it is laid out for a box about
    // 700 x 640 canvas units); returns the image that shows the theme's logo sprite.
    static engine::Image* Build(engine::Transform* parent, const engine::RectLayout& layout);
};

}  // namespace Korvo::Strakka
