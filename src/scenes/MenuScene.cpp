#include "scenes/MenuScene.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "progress/ResourceManager.h"
#include "scenes/MenuTemplates.h"
#include "scenes/SceneChrome.h"
#include "scenes/ServiceWiring.h"
#include "scenes/SurvivingManagers.h"
#include "screens/GameLogo.h"
#include "screens/LevelsPanel.h"
#include "screens/MenuPanel.h"
#include "screens/MenuUIManager.h"
#include "screens/PortraitFrame.h"
#include "screens/ScaleView.h"
#include "screens/UiStyle.h"
#include "shop/ThemeTint.h"

namespace Korvo::Strakka {
namespace {

using engine::Color;
using engine::RectLayout;

constexpr Color kGlass{1.f, 1.f, 1.f, 0.16f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kGold{1.f, 0.84f, 0.36f, 1.f};
constexpr Color kInk{0.16f, 0.15f, 0.26f, 1.f};
constexpr float kSlideSeconds = 0.3f;

// The number of the level Play opens: the one after the highest solved, at most the last.
int NextLevelNo() {
    int next = ResourceManager::GetCompletedLevel("Normal") + 1;
    if (const Levels* normal = ResourceManager::NormalLevel();
        normal && !normal->levels().empty()) {
        next = std::min(next, static_cast<int>(normal->levels().size()));
    }
    return std::max(next, 1);
}

// A glass button's icon follows the theme's ink, like the labels on the background.
void InkIcon(engine::Button& button) {
    if (auto* icon = button.gameObject().GetComponentInChildren<engine::Text>())
        ThemeTint::Ink(*icon);
}

void Caption(engine::Transform* parent, engine::Vector2 at, const std::string& text) {
    engine::Text* label =
        engine::UiBuilder::MakeText(parent, text + "Caption", RectLayout::At(at, {240.f, 60.f}),
                                    text, 38.f, {1.f, 1.f, 1.f, 0.92f});
    label->SetRaycastTarget(false);
    label->SetWrap(false);
    ThemeTint::Ink(*label);
}

Menu::MenuPanel* BuildMenuPanel(engine::Transform* root, engine::Image*& themeIcon) {
    engine::RectTransform* rect = engine::UiBuilder::MakeRect(root, "MenuPanel");
    rect->gameObject().AddComponent<Korvo::ScaleView>();
    auto* menu = rect->gameObject().AddComponent<Menu::MenuPanel>();
    engine::RectTransform* column = engine::UiBuilder::MakeRect(&rect->transform(), "Column");
    column->gameObject().AddComponent<PortraitFrame>();
    engine::Transform* t = &column->transform();

    themeIcon = GameLogo::Build(t, RectLayout::At({0.f, -400.f}, {760.f, 700.f}, {0.5f, 1.f}));
    // The menu's logo is smaller than the splash's: Play is the screen's centre here.
    if (auto* logo = t->Find("Logo")) logo->SetLocalScale({0.72f, 0.72f, 1.f});

    engine::Button* play =
        UiStyle::RoundButton(t, "PlayButton", RectLayout::At({0.f, -40.f}, {320.f, 320.f}),
                             UiStyle::kIconPlay, kGold, kInk, 230.f);
    play->onClick += [menu] { menu->OnClickPlay(); };
    engine::Image* halo =
        engine::UiBuilder::MakeImage(t, "PlayHalo", RectLayout::At({0.f, -40.f}, {470.f, 470.f}),
                                     {1.f, 0.85f, 0.4f, 0.35f}, engine::SpriteLibrary::Get("glow"));
    halo->SetRaycastTarget(false);
    halo->transform().SetSiblingIndex(play->transform().GetSiblingIndex());
    ThemeTint::Ink(*UiStyle::ShadowedText(t, "PlayLabel",
                                          RectLayout::At({0.f, -270.f}, {600.f, 90.f}),
                                          "LEVEL " + std::to_string(NextLevelNo()), 64.f, kWhite));

    struct Entry {
        const char* name;
        const char* icon;
        const char* caption;
        void (Menu::MenuPanel::*handler)();
    };
    const Entry entries[] = {
        {"LevelsButton", UiStyle::kIconGrid, "Levels", &Menu::MenuPanel::OnClickMenu},
        {"ShopButton", UiStyle::kIconPalette, "Shop", &Menu::MenuPanel::OnClickShop},
        {"StoreButton", UiStyle::kIconGift, "Hints", &Menu::MenuPanel::OnClickStore},
        {"SettingsButton", UiStyle::kIconSettings, "Settings", &Menu::MenuPanel::OnClickSetting},
    };
    float x = -345.f;
    for (const Entry& entry : entries) {
        engine::Button* button =
            UiStyle::RoundButton(t, entry.name, RectLayout::At({x, -560.f}, {170.f, 170.f}),
                                 entry.icon, kGlass, kWhite, 96.f);
        button->onClick += [menu, handler = entry.handler] { (menu->*handler)(); };
        InkIcon(*button);
        Caption(t, {x, -680.f}, entry.caption);
        x += 230.f;
    }
    return menu;
}

Menu::LevelsPanel* BuildLevelsPanel(engine::Transform* root) {
    engine::Image* back =
        engine::UiBuilder::MakeImage(root, "LevelsPanel", RectLayout::Fill(), kWhite);
    auto* panel = back->gameObject().AddComponent<Menu::LevelsPanel>();
    panel->_background = back;
    engine::Transform* t = &back->transform();

    engine::Button* close = UiStyle::RoundButton(
        t, "BackButton", {{0.f, 1.f}, {0.f, 1.f}, {110.f, -120.f}, {140.f, 140.f}, {0.5f, 0.5f}},
        UiStyle::kIconBack, kGlass, kWhite, 84.f);
    close->onClick += [panel] { panel->Back(); };
    InkIcon(*close);
    ThemeTint::Ink(*UiStyle::ShadowedText(
        t, "Title", {{0.5f, 1.f}, {0.5f, 1.f}, {0.f, -120.f}, {600.f, 110.f}, {0.5f, 0.5f}},
        "LEVELS", 80.f, kWhite));

    engine::RectTransform* area = engine::UiBuilder::MakeRect(t, "ListArea", RectLayout::Fill());
    area->gameObject().AddComponent<Korvo::ScaleView>();
    const float cell = MenuTemplates::kTileSize;
    engine::ScrollRect* scroll = engine::UiBuilder::MakeScrollView(
        &area->transform(), "LevelList",
        {{0.f, 0.f}, {1.f, 1.f}, {0.f, -120.f}, {0.f, -240.f}, {0.5f, 0.5f}}, 22.f, {cell, cell});
    scroll->SetScrollSensitivity(120.f);
    engine::RectTransform* content = scroll->content();
    if (auto* grid = content->gameObject().GetComponent<engine::GridLayoutGroup>()) {
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(6);
        grid->SetPadding({0.f, 0.f, 30.f, 40.f});
    }
    panel->_content = content;
    panel->_scroll = scroll;
    // It slides up over the menu and back down again.
    auto slide = [](bool in) {
        return [in](engine::GameObject& target, float t) {
            auto* rect = target.GetComponent<engine::RectTransform>();
            if (rect == nullptr) return;
            const float k = engine::Evaluate(engine::Ease::OutCubic, in ? t : 1.f - t);
            rect->SetAnchoredPosition({0.f, -PortraitFrame::kHeight * (1.f - k)});
        };
    };
    auto* animator = back->gameObject().AddComponent<engine::Animator>();
    animator->AddState("Show",
                       engine::AnimationClip::Make("Show", kSlideSeconds, false, slide(true)));
    animator->AddState("Hide",
                       engine::AnimationClip::Make("Hide", kSlideSeconds, false, slide(false)));
    animator->SetDefaultState("Show");
    panel->anim = animator;
    panel->_levelTileUITemplate = MenuTemplates::LevelTile();
    panel->_levelSpecialTileUITemplate = MenuTemplates::SpecialTile();
    return panel;
}

}  // namespace

void MenuScene::Register(GameServices services) {
    engine::SceneManager::Register(kName, [services = std::move(services)] { Build(services); });
}

MenuScene::Result MenuScene::Build(const GameServices& services) {
    SurvivingManagers::Ensure(services);
    engine::Engine& e = engine::Engine::Current();
    e.BeginBuild();
    const SceneChrome::Result chrome = SceneChrome::Build();
    engine::Transform* root = &chrome.canvas->transform();

    Result r;
    engine::Image* icon = nullptr;
    r.menu = BuildMenuPanel(root, icon);
    r.levels = BuildLevelsPanel(root);
    // Hidden until the Levels button: its tiles are built when it is first shown.
    r.levels->gameObject().SetActive(false);

    engine::GameObject* go = engine::GameObject::Create("UIManager");
    r.manager = go->AddComponent<Menu::UIManager>();
    r.manager->_background = chrome.background;
    r.manager->_icon = icon;
    r.manager->_levelsPanel = r.levels;
    e.EndBuild();
    ServiceWiring::AddSceneManagers(services);
    return r;
}

}  // namespace Korvo::Strakka
