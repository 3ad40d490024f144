#pragma once

#include <string>

#include "engine/core/Color.h"
#include "progress/Item.h"

namespace Korvo::Strakka {

// A colour theme: the screens' background, the two logos, the colour of scene fades, and the
// colours that sit straight on the background, chosen with it so they stay readable on it.
class Theme final : public Item {
  public:
    engine::SpritePtr background;
    engine::SpritePtr logoSplash;
    engine::SpritePtr logoHome;
    engine::Color loadingColor{0.f, 0.f, 0.f, 1.f};
    // The undrawn figure's segments.
    engine::Color figureColor{0.6f, 0.62f, 0.7f, 1.f};
    // The discs of the figure's points.
    engine::Color pointColor{0.97f, 0.97f, 1.f, 1.f};
    // Behind the banner ad, and the strip it sits in.
    engine::Color bannerColor{0.f, 0.f, 0.f, 1.f};
    // Text and icons laid straight on the background (labels, the top bar's buttons).
    engine::Color ink{1.f, 1.f, 1.f, 1.f};
    // The name of the theme's font; authored with the theme, read by nothing yet.
    std::string font;
};

}  // namespace Korvo::Strakka
