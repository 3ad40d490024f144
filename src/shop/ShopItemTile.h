#pragma once
// The tile of one shop item: its icon, the in-use mark, and the ad mark with the number of
// rewarded ads still to watch. Its object carries the button the panel listens to.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/MyBehaviour.h"
#include "progress/Item.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ShopItemTile final : public Korvo::MyBehaviour {
  public:
    // The parts the template wires.
    void SetParts(engine::Image* background, engine::Image* itemSelected, engine::Image* itemIcon,
                  engine::Image* adIcon, engine::Text* adCount, engine::SpritePtr backgroundDefault,
                  engine::SpritePtr backgroundSelected);
    // A theme's tile shows a miniature of the theme behind its icon.
    void SetMiniature(engine::Image* miniature);

    const Korvo::Strakka::Item* Item() const { return _item; }
    const std::string& Key() const { return _key; }
    bool IsSelected() const { return _isSelected; }

    // Shows `item` of the catalogue whose selection is stored under `key`.
    void InitItem(const Korvo::Strakka::Item& item, const std::string& key);
    // The tile's icon tint (a line's colour) and the miniature's picture (a theme's background).
    void SetIconColor(engine::Color color);
    void SetMiniatureSprite(engine::SpritePtr sprite);

    // A tap: asks the item to unlock or be put to use. True when the tile is now the one in use;
    // false when it already was, or when the item is still locked.
    bool SelectItem();
    void DiselectItem();
    // Highlights the tile as the one in use without asking the item (item 0 standing in for a
    // stored selection the catalogue no longer has).
    void ShowInUse();
    // Redraws the marks and the background from the item's stored state.
    void ChangeState();

  private:
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _itemSelected;
    engine::Ref<engine::Image> _itemIcon;
    engine::Ref<engine::Image> _adIcon;
    engine::Ref<engine::Text> _adCount;
    engine::Ref<engine::Image> _miniature;
    engine::SpritePtr _backgroundDefault;
    engine::SpritePtr _backgroundSelected;
    const Korvo::Strakka::Item* _item = nullptr;
    std::string _key;
    bool _isSelected = false;
};
