#pragma once
// One catalogue panel of the shop: a tile per item, cloned from the tile template under the
// panel's own transform, and the tap handler that keeps exactly one tile highlighted.
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/MyBehaviour.h"
#include "progress/ShopItemScriptObject.h"
#include "shop/ShopItemTile.h"

namespace Korvo::Strakka {

class ShopContent : public Korvo::MyBehaviour {
  public:
    void SetShopItemTemplate(engine::Prefab tile) { _shopItemTemplate = std::move(tile); }
    // The tiles, in catalogue order.
    std::vector<ShopItemTile*> Tiles() const;

    // Builds the panel; runs once, when the panel starts.
    virtual void InitItems();

  protected:
    void Start() override;
    // Clones one tile for `item` and shows it under the catalogue's `key`.
    ShopItemTile* AddTile(const Item& item, const std::string& key);
    // The catalogue the panel shows, or null when the resource hub has none.
    static const ShopItemScriptObject* Catalogue();

    engine::Prefab _shopItemTemplate;
    std::vector<engine::Ref<ShopItemTile>> _shopItemObjs;

  private:
    void OnTileTapped(const engine::Ref<ShopItemTile>& tile);
    bool _built = false;
};

class ShopPen final : public ShopContent {
  public:
    const std::vector<Korvo::Strakka::Pen>* GetPens() const;
    void InitItems() override;
};

class ShopLine final : public ShopContent {
  public:
    const std::vector<Korvo::Strakka::Line>* GetLines() const;
    void InitItems() override;
};

class ShopTheme final : public ShopContent {
  public:
    const std::vector<Korvo::Strakka::Theme>* GetThemes() const;
    void InitItems() override;
};

}  // namespace Korvo::Strakka
