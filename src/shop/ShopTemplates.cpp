/*
 * Builds the shop's object tree in code: BuildShopContent makes the root, then the three scrolling
 * panels, then a button for each, and joins them through ShopTabs. Each panel's content object
 * gets its catalogue component and a tile prefab from Tile, which runs its builder only when a
 * tile is instantiated. The painted sprites are fetched by name from the sprite library, so the
 * names used here must match those ShopSprites registers.
 */
#include "shop/ShopTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "shop/ShopContent.h"
#include "shop/ShopItemTile.h"
#include "shop/ShopSprites.h"
#include "shop/ShopTabs.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Labels.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {
namespace {

using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;
using Ui::Icons;
using Ui::Labels;

const engine::Color kAdBadge{0.96f, 0.5f, 0.16f, 1.f};
const engine::Color kLabel{0.95f, 0.96f, 1.f, 1.f};
const engine::Color kDark{0.1f, 0.1f, 0.14f, 1.f};

// Both cells keep the proportions of the painted tiles, 160 by 160 and 160 by 240, so the rounded
// corners scale evenly: 220 / 160 and 330 / 240 are both 1.375.
constexpr Vector2 kSquareCell{220.f, 220.f};
constexpr Vector2 kThemeCell{220.f, 330.f};
constexpr float kCellSpacing = 24.f;

engine::Image* Decoration(engine::Transform* parent, const std::string& name,
                          const RectLayout& layout, engine::Color color,
                          engine::SpritePtr sprite = nullptr) {
    engine::Image* image = UiBuilder::MakeImage(parent, name, layout, color, std::move(sprite));
    // Decorations lie over the tile's button; as they are no raycast targets, a tap on them still
    // reaches the button.
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const RectLayout& layout,
                    const std::string& text, float size, engine::Color color,
                    engine::FontFace face = engine::FontFace::TextBold) {
    return Labels::Text(parent, name, layout, text, {size, color, face});
}

// A catalogue panel: a scrolling grid whose content carries the panel component T.
template <class T>
engine::GameObject* Panel(engine::Transform* parent, const std::string& name, bool theme) {
    // The panel stretches over its parent but is 120 units shorter and shifted down by 60, which
    // leaves a strip of 120 at the top. The tab buttons, 100 high and centred 55 below the top
    // edge, take up 5 to 105 of that strip.
    engine::ScrollRect* scroll = UiBuilder::MakeScrollView(
        parent, name, {{0.f, 0.f}, {1.f, 1.f}, {0.f, -60.f}, {0.f, -120.f}, {0.5f, 0.5f}},
        kCellSpacing, theme ? kThemeCell : kSquareCell);
    // The path depends on the child names MakeScrollView uses. The component goes on the content
    // object, where the grid lays out the tiles, not on the scroll view that ShopTabs switches on
    // and off.
    engine::Transform* content = scroll->transform().Find("Viewport/Content");
    content->gameObject().AddComponent<T>()->SetShopItemTemplate(ShopTemplates::Tile(theme));
    return &scroll->gameObject();
}

}  // namespace

engine::Prefab ShopTemplates::Tile(bool theme) {
    // Only the flag is captured; sizes and sprites are looked up anew for each tile built.
    return engine::Prefab([theme](engine::Transform* parent) {
        const Vector2 cell = theme ? kThemeCell : kSquareCell;
        const char* plain = theme ? "shop_theme_tile" : "shop_tile";
        const char* selected = theme ? "shop_theme_tile_selected" : "shop_tile_selected";
        // Silent: choosing an item makes no sound (unlocking one plays "Unlock").
        engine::Button* button =
            Ui::Buttons::Make(parent, "Tile", RectLayout::At({}, cell), engine::Color::White(),
                              engine::SpriteLibrary::Get(plain), Ui::Sound::Silent);
        auto* background = button->gameObject().GetComponent<engine::Image>();
        engine::Transform* root = &button->transform();

        // Stays null for a square tile, and is handed to SetMiniature as null too.
        engine::Image* miniature = nullptr;
        if (theme) {
            miniature =
                Decoration(root, "Miniature", RectLayout::Fill(16.f), engine::Color::White());
            // Hidden at first because it has no sprite yet.
            miniature->gameObject().SetActive(false);
        }
        engine::Image* icon =
            Decoration(root, "Icon", RectLayout::At({0.f, theme ? 16.f : 0.f}, {136.f, 136.f}),
                       engine::Color::White());
        // Pictures that aren't square fit inside the 136 by 136 box instead of being stretched to
        // it.
        icon->SetPreserveAspect(true);

        engine::Image* inUse =
            Decoration(root, "InUse", RectLayout::At({-34.f, 34.f}, {60.f, 60.f}, {1.f, 0.f}),
                       Ui::Palette::Gold, engine::SpriteLibrary::Get("disc"));
        Labels::Icon(&inUse->transform(), "Check", RectLayout::Fill(), Icons::Check, 44.f, kDark);

        // The badge is 100 wide, so its inside runs from -50 to 50. The glyph covers -45 to 1 and
        // the count 0 to 44, which places them side by side.
        engine::Image* ad =
            Decoration(root, "Ad", RectLayout::At({-58.f, -32.f}, {100.f, 50.f}, {1.f, 1.f}),
                       kAdBadge, engine::SpriteLibrary::Get("rounded"));
        Labels::Icon(&ad->transform(), "Glyph", RectLayout::At({-22.f, 0.f}, {46.f, 46.f}),
                     Icons::Video, 34.f, kLabel);
        engine::Text* count = Label(&ad->transform(), "Count",
                                    RectLayout::At({22.f, 0.f}, {44.f, 46.f}), "", 32.f, kLabel);

        auto* tile = button->gameObject().AddComponent<ShopItemTile>();
        // The first four arguments are all image pointers, so a swapped pair would still compile:
        // the in-use mark comes before the icon, although it is created after it.
        tile->SetParts(background, inUse, icon, ad, count, engine::SpriteLibrary::Get(plain),
                       engine::SpriteLibrary::Get(selected));
        tile->SetMiniature(miniature);
        return &button->gameObject();
    });
}

engine::GameObject* ShopTemplates::BuildShopContent(engine::Transform* parent) {
    engine::RectTransform* root = UiBuilder::MakeRect(parent, "ShopContent", RectLayout::Fill());
    auto* tabs = root->gameObject().AddComponent<ShopTabs>();
    struct TabSpec {
        const char* name;
        const char* label;
        Ui::Glyph glyph;
    };
    const TabSpec specs[] = {{"PensTab", "Pens", Icons::Pen},
                             {"LinesTab", "Lines", Icons::ColorLens},
                             {"ThemesTab", "Themes", Icons::Wallpaper}};
    // Same order as specs, because the loop pairs the two arrays by index.
    engine::GameObject* panels[] = {
        Panel<ShopPen>(&root->transform(), "PenPanel", false),
        Panel<ShopLine>(&root->transform(), "LinePanel", false),
        Panel<ShopTheme>(&root->transform(), "ThemePanel", true),
    };
    for (int i = 0; i < 3; ++i) {
        // Centres the row on the middle tab: x is -252, 0 and 252, and with buttons 240 wide that
        // leaves gaps of 12.
        const float x = (static_cast<float>(i) - 1.f) * 252.f;
        engine::Button* button = Ui::Buttons::Make(
            &root->transform(), specs[i].name,
            RectLayout::At({x, -55.f}, {240.f, 100.f}, {0.5f, 1.f}), engine::Color::White(),
            engine::SpriteLibrary::Get("shop_tab"), Ui::Sound::Silent);
        auto* image = button->gameObject().GetComponent<engine::Image>();
        Labels::Icon(&button->transform(), "Glyph", RectLayout::At({-78.f, 0.f}, {54.f, 54.f}),
                     specs[i].glyph, 42.f, kDark);
        Label(&button->transform(), "Text", RectLayout::At({26.f, 0.f}, {150.f, 80.f}),
              specs[i].label, 36.f, kDark);
        tabs->AddTab(button, image, panels[i]);
    }
    // Must follow the loop: with no tabs added, Show would return at its range check and all three
    // panels would stay active.
    tabs->Show(0);
    return &root->gameObject();
}

}  // namespace Korvo::Strakka
