#pragma once
// The level list's two tile templates: a normal tile (a rounded square) and a special tile (a
// gold-ringed violet disc with a star), each with its number, lock, next-level and done marks.
#include "engine/core/Prefab.h"

namespace Korvo::Strakka {

class MenuTemplates final {
  public:
    MenuTemplates() = delete;
    // The grid cell both tiles fill, in canvas units.
    static constexpr float kTileSize = 150.f;
    static engine::Prefab LevelTile();
    static engine::Prefab SpecialTile();
};

}  // namespace Korvo::Strakka
