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
#include "engine/ui/FocusCancel.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "progress/DailyProgress.h"
#include "progress/GeneratedLevels.h"
#include "progress/ResourceManager.h"
#include "scenes/MenuTemplates.h"
#include "scenes/SceneChrome.h"
#include "scenes/ServiceWiring.h"
#include "scenes/SurvivingManagers.h"
#include "screens/CalendarPanel.h"
#include "screens/GameLogo.h"
#include "screens/LevelsPanel.h"
#include "screens/MenuPanel.h"
#include "screens/MenuUIManager.h"
#include "screens/PortraitFrame.h"
#include "screens/ScaleView.h"
#include "screens/SharedUIManager.h"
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

// What Play opens, for its label: "LEVEL 14", or "ENDLESS 3" once the normal series is solved.
std::string PlayLabel() {
    const auto [series, level] = Menu::MenuPanel::PlayTarget();
    if (series == GeneratedLevels::EndlessId) return "ENDLESS " + std::to_string(level);
    int next = level;
    if (const Levels* normal = ResourceManager::NormalLevel();
        normal && !normal->levels().empty()) {
        next = std::min(next, static_cast<int>(normal->levels().size()));
    }
    return "LEVEL " + std::to_string(std::max(next, 1));
}

// A full-screen panel slides up over the menu and back down again.
engine::Animator* AddSlide(engine::GameObject& panel) {
    auto slide = [](bool in) {
        return [in](engine::GameObject& target, float t) {
            auto* rect = target.GetComponent<engine::RectTransform>();
            if (rect == nullptr) return;
            const float k = engine::Evaluate(engine::Ease::OutCubic, in ? t : 1.f - t);
            rect->SetAnchoredPosition({0.f, -PortraitFrame::kHeight * (1.f - k)});
        };
    };
    auto* animator = panel.AddComponent<engine::Animator>();
    animator->AddState("Show",
                       engine::AnimationClip::Make("Show", kSlideSeconds, false, slide(true)));
    animator->AddState("Hide",
                       engine::AnimationClip::Make("Hide", kSlideSeconds, false, slide(false)));
    animator->SetDefaultState("Show");
    return animator;
}

// A top-anchored layout: `y` down from the top edge, centred at `x`.
RectLayout Top(float x, float y, engine::Vector2 size) {
    return {{0.5f, 1.f}, {0.5f, 1.f}, {x, y}, size, {0.5f, 0.5f}};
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

Menu::MenuPanel* BuildMenuPanel(engine::Transform* root, const SceneContext& context,
                                engine::Image*& themeIcon) {
    engine::RectTransform* rect = engine::UiBuilder::MakeRect(root, "MenuPanel");
    rect->gameObject().AddComponent<Korvo::ScaleView>()->SetContext(context);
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
    ThemeTint::Ink(*UiStyle::ShadowedText(
        t, "PlayLabel", RectLayout::At({0.f, -270.f}, {600.f, 90.f}), PlayLabel(), 64.f, kWhite));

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

    // The daily puzzle, with today's date on its button.
    engine::Button* daily = engine::UiBuilder::MakeButton(
        t, "DailyButton", RectLayout::At({0.f, -830.f}, {620.f, 124.f}), "", kGlass);
    daily->GetComponent<engine::Image>()->SetSprite(UiStyle::Rounded({620.f, 124.f}, 62.f));
    daily->SetPressedColor({0.7f, 0.7f, 0.75f, 1.f});
    daily->onClick += [menu] {
        UiStyle::PlayClick();
        menu->OnClickDaily();
    };
    UiStyle::Icon(&daily->transform(), "Icon", RectLayout::At({-240.f, 0.f}, {90.f, 90.f}),
                  UiStyle::kIconCalendar, 70.f, kGold);
    // On the glass button the label takes the theme's ink, like the captions beside it.
    ThemeTint::Ink(*UiStyle::ShadowedText(
        &daily->transform(), "DailyLabel", RectLayout::At({40.f, 0.f}, {520.f, 100.f}),
        "DAILY  " + DailyProgress::ShortDate(DailyProgress::Today()), 50.f, kWhite));
    return menu;
}

Menu::CalendarPanel* BuildCalendarPanel(engine::Transform* root) {
    engine::Image* back =
        engine::UiBuilder::MakeImage(root, "CalendarPanel", RectLayout::Fill(), kWhite);
    auto* panel = back->gameObject().AddComponent<Menu::CalendarPanel>();
    panel->_background = back;
    engine::RectTransform* column =
        engine::UiBuilder::MakeRect(&back->transform(), "Column", RectLayout::Fill());
    column->gameObject().AddComponent<PortraitFrame>();
    engine::Transform* t = &column->transform();

    engine::Button* close = UiStyle::RoundButton(
        t, "BackButton", {{0.f, 1.f}, {0.f, 1.f}, {110.f, -120.f}, {140.f, 140.f}, {0.5f, 0.5f}},
        UiStyle::kIconBack, kGlass, kWhite, 84.f);
    close->onClick += [panel] { panel->Back(); };
    UiStyle::ShadowedText(t, "Title", Top(0.f, -120.f, {600.f, 110.f}), "DAILY", 80.f, kWhite);

    panel->_previous = UiStyle::RoundButton(t, "PreviousMonth", Top(-420.f, -300.f, {120.f, 120.f}),
                                            UiStyle::kIconBack, kGlass, kWhite, 70.f);
    panel->_previous->onClick += [panel] { panel->PreviousMonth(); };
    panel->_next = UiStyle::RoundButton(t, "NextMonth", Top(420.f, -300.f, {120.f, 120.f}),
                                        UiStyle::kIconForward, kGlass, kWhite, 70.f);
    panel->_next->onClick += [panel] { panel->NextMonth(); };
    panel->_title =
        UiStyle::ShadowedText(t, "Month", Top(0.f, -300.f, {640.f, 100.f}), "", 60.f, kWhite);

    constexpr float kCell = 128.f;
    constexpr float kStep = 144.f;
    const char* weekdays[7] = {"M", "T", "W", "T", "F", "S", "S"};
    for (int c = 0; c < 7; ++c) {
        engine::Text* head = engine::UiBuilder::MakeText(
            t, std::string("Weekday") + std::to_string(c),
            Top((c - 3) * kStep, -420.f, {kCell, 60.f}), weekdays[c], 40.f, {1.f, 1.f, 1.f, 0.7f});
        head->SetRaycastTarget(false);
    }
    for (int i = 0; i < Menu::CalendarPanel::kCells; ++i) {
        const float x = (i % 7 - 3) * kStep;
        const float y = -520.f - (i / 7) * kStep;
        engine::Button* day = engine::UiBuilder::MakeButton(t, "Day" + std::to_string(i),
                                                            Top(x, y, {kCell, kCell}), "", kGlass);
        auto* face = day->GetComponent<engine::Image>();
        face->SetSprite(engine::SpriteLibrary::Get("rounded"));
        day->SetPressedColor({0.7f, 0.7f, 0.75f, 1.f});
        day->onClick += [panel, i] {
            UiStyle::PlayClick();
            panel->OnClickCell(i);
        };
        engine::Text* number = engine::UiBuilder::MakeText(&day->transform(), "Number",
                                                           RectLayout::Fill(), "", 52.f, kWhite);
        number->SetFont(engine::FontFace::TextBold);
        number->SetRaycastTarget(false);
        engine::Text* check =
            UiStyle::Icon(&day->transform(), "Check", RectLayout::At({40.f, 40.f}, {50.f, 50.f}),
                          UiStyle::kIconCheck, 40.f, kWhite);
        panel->_cells.push_back({engine::Ref<engine::Button>(day), engine::Ref<engine::Image>(face),
                                 engine::Ref<engine::Text>(number),
                                 engine::Ref<engine::GameObject>(&check->gameObject())});
    }
    panel->_streak =
        UiStyle::ShadowedText(t, "Streak", Top(0.f, -1420.f, {700.f, 90.f}), "", 54.f, kGold);
    engine::Button* today =
        engine::UiBuilder::MakeButton(t, "PlayToday", Top(0.f, -1560.f, {560.f, 130.f}), "", kGold);
    today->GetComponent<engine::Image>()->SetSprite(UiStyle::Rounded({560.f, 130.f}, 65.f));
    today->SetPressedColor({0.8f, 0.7f, 0.4f, 1.f});
    today->onClick += [panel] {
        UiStyle::PlayClick();
        panel->PlayToday();
    };
    engine::Text* label = engine::UiBuilder::MakeText(&today->transform(), "Label",
                                                      RectLayout::Fill(), "PLAY TODAY", 54.f, kInk);
    label->SetFont(engine::FontFace::TextBold);
    label->SetRaycastTarget(false);
    panel->anim = AddSlide(back->gameObject());
    return panel;
}

Menu::LevelsPanel* BuildLevelsPanel(engine::Transform* root, const SceneContext& context) {
    engine::Image* back =
        engine::UiBuilder::MakeImage(root, "LevelsPanel", RectLayout::Fill(), kWhite);
    auto* panel = back->gameObject().AddComponent<Menu::LevelsPanel>();
    panel->_background = back;
    engine::Transform* t = &back->transform();

    engine::Button* close = UiStyle::RoundButton(
        t, "BackButton", {{0.f, 1.f}, {0.f, 1.f}, {110.f, -120.f}, {140.f, 140.f}, {0.5f, 0.5f}},
        UiStyle::kIconBack, kGlass, kWhite, 84.f);
    close->onClick += [panel] { panel->Back(); };
    close->gameObject().AddComponent<engine::FocusCancel>();  // Escape goes back to the menu
    InkIcon(*close);
    ThemeTint::Ink(*UiStyle::ShadowedText(
        t, "Title", {{0.5f, 1.f}, {0.5f, 1.f}, {0.f, -120.f}, {600.f, 110.f}, {0.5f, 0.5f}},
        "LEVELS", 80.f, kWhite));

    engine::RectTransform* area = engine::UiBuilder::MakeRect(t, "ListArea", RectLayout::Fill());
    area->gameObject().AddComponent<Korvo::ScaleView>()->SetContext(context);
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
    panel->anim = AddSlide(back->gameObject());
    panel->_levelTileUITemplate = MenuTemplates::LevelTile();
    panel->_levelSpecialTileUITemplate = MenuTemplates::SpecialTile();
    return panel;
}

}  // namespace

void MenuScene::Register(GameServices services) {
    engine::SceneManager::Register(kName, [services = std::move(services)] { Build(services); });
}

MenuScene::Result MenuScene::Build(const GameServices& services) {
    SurvivingManagers::Made made = SurvivingManagers::Ensure(services);
    SceneContext& context = made.context;
    engine::Engine& e = engine::Engine::Current();
    e.BeginBuild();
    const SceneChrome::Result chrome = SceneChrome::Build();
    engine::Transform* root = &chrome.canvas->transform();

    Result r;
    engine::Image* icon = nullptr;
    r.menu = BuildMenuPanel(root, context, icon);
    r.levels = BuildLevelsPanel(root, context);
    // Hidden until the Levels button: its tiles are built when it is first shown.
    r.levels->gameObject().SetActive(false);
    r.calendar = BuildCalendarPanel(root);
    r.calendar->gameObject().SetActive(false);
    r.menu->_calendar = r.calendar;
    r.menu->_levels = r.levels;

    engine::GameObject* go = engine::GameObject::Create("UIManager");
    r.manager = go->AddComponent<Menu::UIManager>();
    r.manager->_background = chrome.background;
    r.manager->_icon = icon;
    r.manager->_levelsPanel = r.levels;
    r.manager->_calendarPanel = r.calendar;
    e.EndBuild();
    ServiceWiring::AddSceneManagers(services, context);
    made.popups->SetSceneContext(context);
    return r;
}

}  // namespace Korvo::Strakka
