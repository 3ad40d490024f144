/*
 * Builds the main menu: a panel with Play, a row of buttons and the daily puzzle, and the calendar
 * and levels panels that slide over it. Each panel builder makes the widgets, points the buttons'
 * clicks at the panel component's methods and stores in that component the widgets it works with
 * later. Build first ensures the managers that outlive the scene, then lays out the panels, links
 * them to the menu and the UI manager, and finally hands the scene context to the popups.
 */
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
#include "shop/ThemeTint.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Labels.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {
namespace {

using engine::Color;
using engine::RectLayout;

using Ui::Buttons;
using Ui::Icons;
using Ui::Labels;
using Ui::Palette;

// Show and Hide share this length, so a panel leaves as fast as it came.
constexpr float kSlideSeconds = 0.3f;

// What Play opens, for its label: "LEVEL 14", or "ENDLESS 3" once the normal series is solved.
std::string PlayLabel() {
    const auto [series, level] = Menu::MenuPanel::PlayTarget();
    if (series == GeneratedLevels::EndlessId) return "ENDLESS " + std::to_string(level);
    int next = level;
    if (const Levels* normal = ResourceManager::NormalLevel();
        normal && !normal->levels().empty()) {
        // The target is held to the size of the series: with 50 levels, a target of 51 still reads
        // "LEVEL 50". If the series is missing or empty there is no upper limit, and the max below
        // lifts a target under 1 to "LEVEL 1".
        next = std::min(next, static_cast<int>(normal->levels().size()));
    }
    return "LEVEL " + std::to_string(std::max(next, 1));
}

// A full-screen panel slides up over the menu and back down again.
engine::Animator* AddSlide(engine::GameObject& panel) {
    // Makes the pose function for one direction. Hide feeds the same curve with 1 - t, so it
    // retraces Show backwards. At t = 0.5 the cubic ease gives k = 0.875 either way, which leaves
    // the panel an eighth of the frame's height below its place; k = 1 puts it at y = 0.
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
    // Both anchors sit at the middle of the parent's top edge and the pivot is the centre, so y is
    // passed negative: -120 puts the centre 120 units under the edge.
    return {{0.5f, 1.f}, {0.5f, 1.f}, {x, y}, size, {0.5f, 0.5f}};
}

// A glass button's icon follows the theme's ink, like the labels on the background.
void InkIcon(engine::Button& button) {
    // The glyph is looked up as a Text under the button; a button without one keeps its look.
    if (auto* icon = button.gameObject().GetComponentInChildren<engine::Text>())
        ThemeTint::Ink(*icon);
}

// The object's name is made from the text, as in "LevelsCaption", so two captions with the same
// text under one parent would share a name.
void Caption(engine::Transform* parent, engine::Vector2 at, const std::string& text) {
    ThemeTint::Ink(*Labels::Text(parent, text + "Caption", RectLayout::At(at, {240.f, 60.f}), text,
                                 {.size = 38.f, .color = {1.f, 1.f, 1.f, 0.92f}, .wrap = false}));
}

// Besides the panel it returns, this sets themeIcon to the logo's image, which Build passes on to
// the UI manager. The scale view sits on the panel itself and the portrait frame on the column
// inside it, where all the widgets go.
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
        Buttons::Round(t, "PlayButton", RectLayout::At({0.f, -40.f}, {320.f, 320.f}), Icons::Play,
                       230.f, Palette::Gold, Palette::Ink);
    play->onClick += [menu] { menu->OnClickPlay(); };
    engine::Image* halo = engine::UiBuilder::MakeImage(
        t, "PlayHalo", RectLayout::At({0.f, -40.f}, {470.f, 470.f}), Palette::Gold.WithAlpha(0.35f),
        engine::SpriteLibrary::Get("glow"));
    // The halo is 470 units wide against the button's 320, so it must not catch touches meant for
    // what lies around or under it.
    halo->SetRaycastTarget(false);
    // The halo is made after the button and would cover it. Taking over the button's sibling index
    // moves it in front of the button in the order, so it is drawn behind.
    halo->transform().SetSiblingIndex(play->transform().GetSiblingIndex());
    ThemeTint::Ink(*Labels::Shadowed(t, "PlayLabel", RectLayout::At({0.f, -270.f}, {600.f, 90.f}),
                                     PlayLabel(), 64.f, Palette::White));

    // One row of the table below: the handler is a pointer to a MenuPanel method, so a new button
    // needs just another entry and room in the row.
    struct Entry {
        const char* name;
        Ui::Glyph icon;
        const char* caption;
        void (Menu::MenuPanel::*handler)();
    };
    const Entry entries[] = {
        {"LevelsButton", Icons::Grid, "Levels", &Menu::MenuPanel::OnClickMenu},
        {"ShopButton", Icons::Palette, "Shop", &Menu::MenuPanel::OnClickShop},
        {"StoreButton", Icons::Gift, "Hints", &Menu::MenuPanel::OnClickStore},
        {"SettingsButton", Icons::Settings, "Settings", &Menu::MenuPanel::OnClickSetting},
    };
    // Four buttons 230 apart have their centres at -345, -115, 115 and 345, which is even about
    // the middle. Another entry needs a new start or step to stay centred.
    float x = -345.f;
    for (const Entry& entry : entries) {
        engine::Button* button =
            Buttons::Round(t, entry.name, RectLayout::At({x, -560.f}, {170.f, 170.f}), entry.icon,
                           96.f, Palette::Glass, Palette::White);
        // The handler is copied into the closure because the table is local to this function and
        // is gone by the time of a click.
        button->onClick += [menu, handler = entry.handler] { (menu->*handler)(); };
        InkIcon(*button);
        Caption(t, {x, -680.f}, entry.caption);
        x += 230.f;
    }

    // The daily puzzle, with today's date on its button.
    engine::Button* daily = Buttons::Pill(
        t, "DailyButton", RectLayout::At({0.f, -830.f}, {620.f, 124.f}), Palette::Glass);
    daily->onClick += [menu] { menu->OnClickDaily(); };
    Labels::Icon(&daily->transform(), "Icon", RectLayout::At({-240.f, 0.f}, {90.f, 90.f}),
                 Icons::Calendar, 70.f, Palette::Gold);
    // On the glass button the label takes the theme's ink, like the captions beside it.
    ThemeTint::Ink(*Labels::Shadowed(
        &daily->transform(), "DailyLabel", RectLayout::At({40.f, 0.f}, {520.f, 100.f}),
        "DAILY  " + DailyProgress::ShortDate(DailyProgress::Today()), 50.f, Palette::White));
    return menu;
}

// The widgets that depend on the month or on progress (arrows, month title, day cells, streak) are
// stored in the panel, which fills them in; the rest is fixed here.
Menu::CalendarPanel* BuildCalendarPanel(engine::Transform* root) {
    engine::Image* back =
        engine::UiBuilder::MakeImage(root, "CalendarPanel", RectLayout::Fill(), Palette::White);
    auto* panel = back->gameObject().AddComponent<Menu::CalendarPanel>();
    panel->_background = back;
    engine::RectTransform* column =
        engine::UiBuilder::MakeRect(&back->transform(), "Column", RectLayout::Fill());
    column->gameObject().AddComponent<PortraitFrame>();
    engine::Transform* t = &column->transform();

    engine::Button* close = Buttons::Round(
        t, "BackButton", {{0.f, 1.f}, {0.f, 1.f}, {110.f, -120.f}, {140.f, 140.f}, {0.5f, 0.5f}},
        Icons::Back, 84.f, Palette::Glass, Palette::White);
    close->onClick += [panel] { panel->Back(); };
    Labels::Shadowed(t, "Title", Top(0.f, -120.f, {600.f, 110.f}), "DAILY", 80.f, Palette::White);

    panel->_previous = Buttons::Round(t, "PreviousMonth", Top(-420.f, -300.f, {120.f, 120.f}),
                                      Icons::Back, 70.f, Palette::Glass, Palette::White);
    panel->_previous->onClick += [panel] { panel->PreviousMonth(); };
    panel->_next = Buttons::Round(t, "NextMonth", Top(420.f, -300.f, {120.f, 120.f}),
                                  Icons::Forward, 70.f, Palette::Glass, Palette::White);
    panel->_next->onClick += [panel] { panel->NextMonth(); };
    panel->_title =
        Labels::Shadowed(t, "Month", Top(0.f, -300.f, {640.f, 100.f}), "", 60.f, Palette::White);

    // A step of 144 leaves a gap of 16 between cells of 128, and the seven columns together span
    // 992 units.
    constexpr float kCell = 128.f;
    constexpr float kStep = 144.f;
    const char* weekdays[7] = {"M", "T", "W", "T", "F", "S", "S"};
    // Taking 3 from the column puts the fourth weekday at x = 0, with the week running from -432
    // to 432. The letters start on Monday, so the day cells below must follow the same order.
    for (int c = 0; c < 7; ++c) {
        Labels::Text(t, std::string("Weekday") + std::to_string(c),
                     Top((c - 3) * kStep, -420.f, {kCell, 60.f}), weekdays[c],
                     {.size = 40.f, .color = {1.f, 1.f, 1.f, 0.7f}});
    }
    for (int i = 0; i < Menu::CalendarPanel::kCells; ++i) {
        // The column is the remainder and the row the whole quotient of i by 7: cell 9 is column 2
        // of row 1, at x = -144 and y = -664.
        const float x = (i % 7 - 3) * kStep;
        const float y = -520.f - (i / 7) * kStep;
        engine::Button* day = Buttons::Make(t, "Day" + std::to_string(i), Top(x, y, {kCell, kCell}),
                                            Palette::Glass, engine::SpriteLibrary::Get("rounded"));
        auto* face = day->GetComponent<engine::Image>();
        // The index is captured by value, since the loop's variable changes with each cell.
        day->onClick += [panel, i] { panel->OnClickCell(i); };
        engine::Text* number = Labels::Text(
            &day->transform(), "Number", RectLayout::Fill(), "",
            {.size = 52.f, .color = Palette::White, .face = engine::FontFace::TextBold});
        engine::Text* check =
            Labels::Icon(&day->transform(), "Check", RectLayout::At({40.f, 40.f}, {50.f, 50.f}),
                         Icons::Check, 40.f, Palette::White);
        // Cells are appended in the order of i, so the index a click reports is also the cell's
        // place in this list.
        panel->_cells.push_back({engine::Ref<engine::Button>(day), engine::Ref<engine::Image>(face),
                                 engine::Ref<engine::Text>(number),
                                 engine::Ref<engine::GameObject>(&check->gameObject())});
    }
    panel->_streak =
        Labels::Shadowed(t, "Streak", Top(0.f, -1420.f, {700.f, 90.f}), "", 54.f, Palette::Gold);
    engine::Button* today =
        Buttons::Pill(t, "PlayToday", Top(0.f, -1560.f, {560.f, 130.f}), Palette::Gold);
    today->onClick += [panel] { panel->PlayToday(); };
    Labels::Text(&today->transform(), "Label", RectLayout::Fill(), "PLAY TODAY",
                 {.size = 54.f, .color = Palette::Ink, .face = engine::FontFace::TextBold});
    // The slide moves the background's own object, so the column and everything in it travel
    // along.
    panel->anim = AddSlide(back->gameObject());
    return panel;
}

// Builds the frame of the level list: back button, title and an empty scrolling grid. The tiles
// themselves are made by the panel from the two templates it is given at the end.
Menu::LevelsPanel* BuildLevelsPanel(engine::Engine& e, engine::Transform* root,
                                    const SceneContext& context) {
    engine::Image* back =
        engine::UiBuilder::MakeImage(root, "LevelsPanel", RectLayout::Fill(), Palette::White);
    auto* panel = back->gameObject().AddComponent<Menu::LevelsPanel>();
    panel->SetEngine(e);
    panel->_background = back;
    engine::Transform* t = &back->transform();

    engine::Button* close = Buttons::Round(
        t, "BackButton", {{0.f, 1.f}, {0.f, 1.f}, {110.f, -120.f}, {140.f, 140.f}, {0.5f, 0.5f}},
        Icons::Back, 84.f, Palette::Glass, Palette::White);
    close->onClick += [panel] { panel->Back(); };
    close->gameObject().AddComponent<engine::FocusCancel>();  // Escape goes back to the menu
    InkIcon(*close);
    ThemeTint::Ink(*Labels::Shadowed(
        t, "Title", {{0.5f, 1.f}, {0.5f, 1.f}, {0.f, -120.f}, {600.f, 110.f}, {0.5f, 0.5f}},
        "LEVELS", 80.f, Palette::White));

    engine::RectTransform* area = engine::UiBuilder::MakeRect(t, "ListArea", RectLayout::Fill());
    // Scaling is put on the list's area alone, so the back button and the title, which are its
    // siblings, stay out of it.
    area->gameObject().AddComponent<Korvo::ScaleView>()->SetContext(context);
    const float cell = MenuTemplates::kTileSize;
    // The anchors stretch over the whole area; a height of -240 with an offset of -120 takes the
    // full 240 off the top and nothing off the bottom, which keeps the list below the title.
    engine::ScrollRect* scroll = engine::UiBuilder::MakeScrollView(
        &area->transform(), "LevelList",
        {{0.f, 0.f}, {1.f, 1.f}, {0.f, -120.f}, {0.f, -240.f}, {0.5f, 0.5f}}, 22.f, {cell, cell});
    scroll->SetScrollSensitivity(120.f);
    engine::RectTransform* content = scroll->content();
    if (auto* grid = content->gameObject().GetComponent<engine::GridLayoutGroup>()) {
        // A fixed count of six columns makes further tiles add rows, so the list grows in height
        // and not in width.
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
    // The closure owns the services, so they remain available each time the scene is built, long
    // after Register has returned.
    engine::SceneManager::Register(
        kName, [services = std::move(services)](engine::Engine& e) { Build(e, services); });
}

MenuScene::Result MenuScene::Build(engine::Engine& e, const GameServices& services) {
    SurvivingManagers::Made made = SurvivingManagers::Ensure(e, services);
    // This is a reference into made, so whatever the later steps write to the context is there
    // when the popups receive it.
    SceneContext& context = made.context;
    e.BeginBuild();
    const SceneChrome::Result chrome = SceneChrome::Build();
    engine::Transform* root = &chrome.canvas->transform();

    Result r;
    engine::Image* icon = nullptr;
    r.menu = BuildMenuPanel(root, context, icon);
    // The levels and calendar panels are added to the root after the menu, which places them over
    // it when they are shown.
    r.levels = BuildLevelsPanel(e, root, context);
    // Hidden until the Levels button: its tiles are built when it is first shown.
    r.levels->gameObject().SetActive(false);
    r.calendar = BuildCalendarPanel(root);
    r.calendar->gameObject().SetActive(false);
    // The menu is built before the panels it opens, so its links to them can be set no earlier
    // than here.
    r.menu->_calendar = r.calendar;
    r.menu->_levels = r.levels;

    engine::GameObject* go = engine::GameObject::Create("UIManager");
    r.manager = go->AddComponent<Menu::UIManager>();
    r.manager->_background = chrome.background;
    r.manager->_icon = icon;
    r.manager->_levelsPanel = r.levels;
    r.manager->_calendarPanel = r.calendar;
    e.EndBuild();
    ServiceWiring::AddSceneManagers(e, services, context);
    // The context goes to the popups last, once the scene's managers have been added with it.
    made.popups->SetSceneContext(context);
    return r;
}

}  // namespace Korvo::Strakka
