#pragma once
// One cosmetic item of a shop catalogue. Its watched-ad count lives in the preference store under
// its own key, so ownership survives restarts.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace Korvo::Strakka {

class Item {
  public:
    virtual ~Item() = default;

    // The key of the watched-ad count; also the name of the item's tile.
    std::string keyName;
    // The position in its catalogue list: the selection stores this number.
    std::int32_t id = 0;
    engine::SpritePtr icon;
    // Earned rewards needed to own the item; 0 means owned from the start.
    std::int32_t ads = 1;

    // Rewards earned for this item so far (default 0).
    int ItemData() const;
    void SetItemData(int value);
    // Owned: the watched count has reached `ads`.
    bool HadItem() const;
    // Whether the catalogue's selection under `key` is this item.
    bool IsSelected(std::string_view key) const;
    // A locked item asks for a rewarded ad ("BuyItem_" + keyName); an earned reward adds one to
    // the watched count and runs `completed`, without putting the item to use. An owned item is
    // put to use: its id is stored under `key` and `completed` runs.
    void SelectItem(const std::string& key, std::function<void()> completed) const;
};

}  // namespace Korvo::Strakka
