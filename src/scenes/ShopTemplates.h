#pragma once
// The shop's layout: the item tile, the three tabbed catalogue panels that fill any rectangle,
// and the shop popup that holds them on its own canvas (title, close button, dimmed backdrop).
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Korvo::Strakka {

class ShopTemplates final {
  public:
    ShopTemplates() = delete;

    static constexpr int kPopupSortingOrder = 40;

    // A tile: the square one of pens and lines, or the taller one of themes with a miniature.
    static engine::Prefab Tile(bool theme);
    // The tabs "Pens", "Lines", "Themes" over their panels ("PenPanel", "LinePanel",
    // "ThemePanel", each a scrolling grid whose "Content" holds the tiles), filling `parent`.
    // The pens tab is shown first. Returns the object holding the ShopTabs.
    static engine::GameObject* BuildShopContent(engine::Transform* parent);
    // The popup "ShopPopup": its own canvas over the screen; the close button destroys it.
    static engine::Prefab ShopPopup();
};

}  // namespace Korvo::Strakka
