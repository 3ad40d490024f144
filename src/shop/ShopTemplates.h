#pragma once
// The shop's layout: the item tile and the three tabbed catalogue panels that fill any rectangle
// (the shop popup's content area).
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Korvo::Strakka {

class ShopTemplates final {
  public:
    ShopTemplates() = delete;

    // A tile: the square one of pens and lines, or the taller one of themes with a miniature.
    static engine::Prefab Tile(bool theme);
    // The tabs "Pens", "Lines", "Themes" over their panels ("PenPanel", "LinePanel",
    // "ThemePanel", each a scrolling grid whose "Content" holds the tiles), filling `parent`.
    // The pens tab is shown first. Returns the object holding the ShopTabs.
    static engine::GameObject* BuildShopContent(engine::Transform* parent);
};

}  // namespace Korvo::Strakka
