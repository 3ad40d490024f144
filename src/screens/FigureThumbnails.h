#pragma once
// Small pictures of level figures for the level list: the segments and points in white on a
// clear ground (the tile tints them in the theme's line colour), painted once per figure and kept
// for the rest of the engine run, so building the list again or scrolling it paints nothing.
#include <map>
#include <string>

#include "core/ILevel.h"
#include "engine/render/Sprite.h"

namespace Korvo::Strakka {

class FigureThumbnails final {
  public:
    static constexpr int kSize = 72;  // texture pixels per side

    // The figure's picture, painted on first use; null for a level without points.
    static engine::SpritePtr Of(const ILevel& level);
    // How many pictures this run has painted (each figure once).
    static int Painted();
    // Forgets the pictures (the next Of paints again).
    static void Clear();

  private:
    struct Store {
        std::map<std::string, engine::SpritePtr> sprites;
        int painted = 0;
    };
    static Store& Current();
    static engine::SpritePtr Paint(const ILevel& level);
};

}  // namespace Korvo::Strakka
