/*
 * Shows one shop item and tracks whether it is the one in use. InitItem binds the item and reads
 * the stored selection; later changes set the selected flag and then call ChangeState, which
 * redraws the lock, the ad count and the highlight from the current data. Parts that were not
 * supplied are skipped.
 */
#include "shop/ShopItemTile.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/PrefManager.h"

void ShopItemTile::SetParts(engine::Image* background, engine::Image* itemSelected,
                            engine::Image* itemIcon, engine::Image* adIcon, engine::Text* adCount,
                            engine::SpritePtr backgroundDefault,
                            engine::SpritePtr backgroundSelected) {
    _background = background;
    _itemSelected = itemSelected;
    _itemIcon = itemIcon;
    _adIcon = adIcon;
    _adCount = adCount;
    _backgroundDefault = std::move(backgroundDefault);
    _backgroundSelected = std::move(backgroundSelected);
}

void ShopItemTile::SetMiniature(engine::Image* miniature) {
    _miniature = miniature;
}

void ShopItemTile::InitItem(const Korvo::Strakka::Item& item, const std::string& key) {
    // Only the address is kept, so the item must outlive the tile.
    _item = &item;
    _key = key;
    if (_itemIcon) _itemIcon->SetSprite(item.icon);
    // A missing preference reads as 0, so item 0 starts selected for a new player.
    _isSelected = PrefManager::GetInt(key, 0) == item.id;
    ChangeState();
}

void ShopItemTile::SetIconColor(engine::Color color) {
    if (_itemIcon) _itemIcon->SetColor(color);
}

void ShopItemTile::SetMiniatureSprite(engine::SpritePtr sprite) {
    if (!_miniature) return;
    _miniature->SetSprite(sprite);
    // Without a sprite the miniature is hidden, so no blank image is left on the tile.
    _miniature->gameObject().SetActive(sprite != nullptr);
}

bool ShopItemTile::SelectItem() {
    if (_isSelected || _item == nullptr) return false;
    // The reward may arrive after the shop was closed: redraw only a tile that still exists.
    engine::Ref<ShopItemTile> self(this);
    // The callback only redraws. If the reward comes later, the price updates but the tile is not
    // marked selected; that takes another tap.
    _item->SelectItem(_key, [self] {
        if (self) self->ChangeState();
    });
    // Asked after the call above, so an item still waiting for its ads stays unselected and the
    // method returns false.
    _isSelected = _item->HadItem();
    ChangeState();
    return _isSelected;
}

void ShopItemTile::DiselectItem() {
    if (!_isSelected) return;
    // Clears just the highlight; the stored selection is not written here.
    _isSelected = false;
    ChangeState();
}

void ShopItemTile::ShowInUse() {
    _isSelected = true;
    ChangeState();
}

void ShopItemTile::ChangeState() {
    if (_item == nullptr) return;
    const int watched = _item->ItemData();
    // Item 0 of a catalogue is the one a new player has in use: it never shows a price.
    const bool locked = _item->id >= 1 && watched < _item->ads;
    if (_adIcon) _adIcon->gameObject().SetActive(locked);
    // Shows what is left to watch: 3 ads needed with 1 watched gives "2". An unlocked tile keeps
    // its old text.
    if (_adCount && locked) _adCount->SetText(std::to_string(_item->ads - watched));
    if (_background) _background->SetSprite(_isSelected ? _backgroundSelected : _backgroundDefault);
    if (_itemSelected) _itemSelected->gameObject().SetActive(_isSelected);
}
