/*
 * Fills a shop panel with tiles and keeps their highlights in step with taps. Start calls the
 * virtual InitItems, where each panel type adds its tiles from its own catalogue list and then
 * calls the base version. The base settles the initial highlight and subscribes to the buttons, so
 * it has to run after the tiles exist. From then on a tap goes to the tile first, and the other
 * tiles change only if it accepts.
 */
#include "shop/ShopContent.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"

namespace Korvo::Strakka {

void ShopContent::Start() {
    MyBehaviour::Start();
    // A second Start would clone the tiles again and subscribe their buttons twice.
    if (_built) return;
    _built = true;
    InitItems();
}

const ShopItemScriptObject* ShopContent::Catalogue() {
    return ResourceManager::ShopItemScriptObject();
}

std::vector<ShopItemTile*> ShopContent::Tiles() const {
    std::vector<ShopItemTile*> tiles;
    // The list holds Refs, so tiles destroyed in the meantime are skipped and the result may be
    // shorter than the catalogue.
    for (const auto& tile : _shopItemObjs)
        if (tile) tiles.push_back(tile.get());
    return tiles;
}

// The tile keeps the address of `item`, so pass an element of the catalogue itself, never a
// temporary or a loop copy. Returns null if there is no template or the clone has no ShopItemTile.
ShopItemTile* ShopContent::AddTile(const Item& item, const std::string& key) {
    if (!_shopItemTemplate) return nullptr;
    engine::GameObject* go = _shopItemTemplate.Instantiate(&transform());
    auto* tile = go ? go->GetComponent<ShopItemTile>() : nullptr;
    if (tile == nullptr) return nullptr;
    tile->InitItem(item, key);
    go->SetName(item.keyName);
    _shopItemObjs.emplace_back(tile);
    return tile;
}

void ShopContent::InitItems() {
    // A stored selection outside the list (a catalogue that shrank) reads as item 0 everywhere;
    // the shop says so by highlighting item 0, and keeps the stored number as it is.
    const bool anyInUse = std::any_of(_shopItemObjs.begin(), _shopItemObjs.end(),
                                      [](const auto& tile) { return tile && tile->IsSelected(); });
    // With items 0 to 4 and a stored 7, no tile matches its id and the first one is highlighted.
    // An empty panel skips this, as there is no front tile to read.
    if (!anyInUse && !_shopItemObjs.empty() && _shopItemObjs.front()) {
        ShopItemTile& first = *_shopItemObjs.front();
        engine::Log::Warning("Shop: the stored \"" + first.Key() + "\" selection " +
                             std::to_string(PrefManager::GetInt(first.Key(), 0)) +
                             " is not an item of the catalogue; item 0 is in use");
        first.ShowInUse();
    }
    for (const auto& tile : _shopItemObjs) {
        if (!tile) continue;
        auto* button = tile->gameObject().GetComponent<engine::Button>();
        if (button == nullptr) continue;
        // A copy, because `tile` refers to an element of the vector; the handler can then test
        // whether its tile still exists.
        engine::Ref<ShopItemTile> tapped = tile;
        button->onClick.Subscribe([this, tapped] { OnTileTapped(tapped); });
    }
}

void ShopContent::OnTileTapped(const engine::Ref<ShopItemTile>& tapped) {
    // SelectItem is false for a tile already in use and for an item the player does not have yet.
    // Leaving here keeps the previous highlight: tapping a locked item 3 while item 2 is in use
    // leaves item 2 lit.
    if (!tapped || !tapped->SelectItem()) return;
    // The tapped item is in use now: every other tile of this panel loses its highlight.
    engine::Transform& panel = transform();
    for (int i = 0; i < panel.childCount(); ++i) {
        auto* tile = panel.GetChild(i)->gameObject().GetComponent<ShopItemTile>();
        // Children that are not tiles are passed over, and the tapped tile must be excluded
        // because it is selected by now.
        if (tile == nullptr || tile == tapped.get() || !tile->IsSelected()) continue;
        tile->DiselectItem();
    }
}

const std::vector<Korvo::Strakka::Pen>* ShopPen::GetPens() const {
    const ShopItemScriptObject* shop = Catalogue();
    // Points into the catalogue without copying, which gives the tiles built from it lasting item
    // addresses.
    return shop ? &shop->Pens : nullptr;
}

// Without a catalogue no tiles are added, and the base call then finds nothing to highlight or
// subscribe.
void ShopPen::InitItems() {
    if (const auto* pens = GetPens())
        for (const auto& pen : *pens) AddTile(pen, std::string(PrefKeys::Pen));
    ShopContent::InitItems();
}

const std::vector<Korvo::Strakka::Line>* ShopLine::GetLines() const {
    const ShopItemScriptObject* shop = Catalogue();
    return shop ? &shop->Lines : nullptr;
}

void ShopLine::InitItems() {
    if (const auto* lines = GetLines()) {
        for (const auto& line : *lines) {
            // A line's tile is a swatch: its icon in the line's colour.
            if (ShopItemTile* tile = AddTile(line, std::string(PrefKeys::Line)))
                tile->SetIconColor(line.lineColor);
        }
    }
    // Outside the null check so that the base step runs in either case; calling it before the loop
    // would leave the new tiles without tap handlers.
    ShopContent::InitItems();
}

const std::vector<Korvo::Strakka::Theme>* ShopTheme::GetThemes() const {
    const ShopItemScriptObject* shop = Catalogue();
    return shop ? &shop->Themes : nullptr;
}

void ShopTheme::InitItems() {
    if (const auto* themes = GetThemes()) {
        for (const auto& theme : *themes) {
            // A theme's tile is a miniature: its background behind its home logo.
            if (ShopItemTile* tile = AddTile(theme, std::string(PrefKeys::Theme)))
                tile->SetMiniatureSprite(theme.background);
        }
    }
    ShopContent::InitItems();
}

}  // namespace Korvo::Strakka
