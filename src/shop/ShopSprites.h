#pragma once
// The shop's own pictures, drawn in code and registered with the sprite library by name at
// start-up: the pens that follow the finger ("pen_pencil", "pen_brush", "pen_marker",
// "pen_feather", "pen_wand", "pen_crayon", "pen_fountain", "pen_chalk", and "pen_none" for the
// tile of the pen that draws nothing) and the tile backgrounds ("shop_tile", "shop_tile_selected",
// and the taller "shop_theme_tile", "shop_theme_tile_selected") and the tab ("shop_tab", white for
// tinting).
//
// A pen lies on the diagonal with its tip at the bottom-left corner, where the sprite's pivot is,
// so that the tip sits under the finger.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace Korvo::Strakka {

class ShopSprites final {
  public:
    ShopSprites() = delete;

    static std::vector<std::string> PenNames();
    // Registers every sprite above (again after a restart of the engine); each is painted when
    // it is first drawn.
    static void Register();
    // The drawn pen of that name, or null for a name not in PenNames; `deferred`: painted when
    // its pixels are first needed.
    static engine::SpritePtr DrawPen(const std::string& name, int size = 128,
                                     bool deferred = false);
};

}  // namespace Korvo::Strakka
