#pragma once

#include <string>

#include "engine/core/Color.h"
#include "progress/Item.h"

namespace Korvo::Strakka {

// A colour theme: the screens' background, the two logos and the colour of scene fades.
class Theme final : public Item {
  public:
    engine::SpritePtr background;
    engine::SpritePtr logoSplash;
    engine::SpritePtr logoHome;
    engine::Color loadingColor{0.f, 0.f, 0.f, 1.f};
    // The name of the theme's font; authored with the theme, read by nothing yet.
    std::string font;
};

}  // namespace Korvo::Strakka
