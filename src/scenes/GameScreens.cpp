/*
 * Builds the game scene's interface in code: the gameplay panel, the level-complete panel with its
 * ranking board and ending screen, and the UIManager that is wired to both panels. A builder
 * creates its widgets first, then adds the component, hands it the widgets and connects the
 * clicks. The panels and the ending screen leave their builders inactive, with Show and Hide
 * states on their root objects. The gameplay animation moves parts relative to positions recorded
 * during the build, so their layout has to be final before the animator is added.
 */
#include "scenes/GameScreens.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusCancel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "framework/AudioManager.h"
#include "framework/ShareScreenshootUsingFileProvider.h"
#include "monetization/GameSettings.h"
#include "progress/ResourceManager.h"
#include "screens/EndingScreen.h"
#include "screens/FirstLesson.h"
#include "screens/MenuUIManager.h"
#include "screens/ScreenHooks.h"
#include "screens/SharedUIManager.h"
#include "shop/ThemeTint.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Labels.h"
#include "ui/Palette.h"
#include "ui/Rounded.h"

namespace Korvo::Strakka {
namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vector2;

using Ui::Buttons;
using Ui::Icons;
using Ui::Labels;
using Ui::Palette;

// Wrapping is off here, so a label that may need a second line has to switch it on afterwards, as
// the level-complete title does.
engine::Text* Label(engine::Transform* parent, const std::string& name, const RectLayout& layout,
                    const std::string& text, float size, Color color, bool bold) {
    return Labels::Text(parent, name, layout, text,
                        {.size = size,
                         .color = color,
                         .face = bold ? engine::FontFace::TextBold : engine::FontFace::Text,
                         .wrap = false});
}

// A round button with an icon; a glass one sits on the background, so its icon takes the
// theme's ink.
engine::Button* RoundButton(engine::Transform* parent, const std::string& name,
                            const RectLayout& layout, Ui::Glyph glyph, float iconSize,
                            Color face = Palette::Glass, Color icon = Palette::OnGlass) {
    engine::Button* b = Buttons::Round(parent, name, layout, glyph, iconSize, face, icon);
    // Face alpha below one half marks a glass button. The share button (alpha 1) and the bonus
    // button (0.95) fail this test and keep the icon colour passed in. The dereference relies on
    // Buttons::Round having put a text component under the button for its glyph.
    if (face.a < 0.5f) ThemeTint::Ink(*b->gameObject().GetComponentInChildren<engine::Text>());
    return b;
}

// The bonus button pops in and out by scale.
engine::Animation* AddPopClips(engine::GameObject& go) {
    auto* anim = go.AddComponent<engine::Animation>();
    // OutBack runs past its end value before settling, so the button briefly grows beyond full
    // size; Hide uses a plain ease and only shrinks.
    anim->AddClip(engine::AnimationClip::Scale("Show", 0.35f, {0.f, 0.f, 1.f}, {1.f, 1.f, 1.f},
                                               engine::Ease::OutBack));
    anim->AddClip(engine::AnimationClip::Scale("Hide", 0.25f, {1.f, 1.f, 1.f}, {0.f, 0.f, 1.f},
                                               engine::Ease::InQuad));
    // Nothing plays by itself: the gameplay panel receives this component through Wire and decides
    // when the button appears.
    anim->SetPlayAutomatically(false);
    return anim;
}

// A rect and where it rests once its panel is shown.
struct Resting {
    engine::Ref<engine::RectTransform> rect;
    Vector2 at;
};

// A null part gives an empty rect and a zero position, which the animation loops skip. This lets
// callers pass the hint button without checking that the scene has one.
Resting RestingOf(engine::Component* part) {
    auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr;
    return {rect, rect ? rect->anchoredPosition() : Vector2{}};
}

// The gameplay panel comes in from the edges: the top bar drops down, the bottom row (and the
// hint button, which the board owns) rises from below; it leaves the way it came.
void AddGamePlayAnimator(engine::GameObject& panel, std::vector<Resting> top,
                         std::vector<Resting> bottom) {
    // The outer lambda takes the direction and returns the function that a clip runs. That
    // function copies both lists, so the Show and Hide clips outlive this call without sharing
    // anything on its stack.
    auto move = [top = std::move(top), bottom = std::move(bottom)](bool in) {
        return [top, bottom, in](engine::GameObject&, float t) {
            // k is the share of the way in: 1 at rest, 0 fully away. Show takes it from 0 to 1 and
            // Hide from 1 to 0, so one position formula serves both directions.
            const float k = in ? engine::Evaluate(engine::Ease::OutCubic, t)
                               : 1.f - engine::Evaluate(engine::Ease::InCubic, t);
            // Offsets start from the recorded resting place, not from the current position, so
            // repeated or interrupted clips cannot drift. With away at 0.5 the top bar sits 0.6 of
            // its height above its rest; at 1 the factor 1.2 carries it past its own height.
            const float away = 1.f - k;
            for (const Resting& r : top)
                if (r.rect)
                    r.rect->SetAnchoredPosition(
                        {r.at.x, r.at.y + GameScreens::TopBarHeight * 1.2f * away});
            for (const Resting& r : bottom)
                if (r.rect)
                    r.rect->SetAnchoredPosition(
                        {r.at.x, r.at.y - GameScreens::BottomRowTop * 1.2f * away});
        };
    };
    auto* animator = panel.AddComponent<engine::Animator>();
    animator->AddState("Show", engine::AnimationClip::Make("Show", GameScreens::PanelShowSeconds,
                                                           false, move(true)));
    animator->AddState("Hide", engine::AnimationClip::Make("Hide", GameScreens::PanelHideSeconds,
                                                           false, move(false)));
    animator->SetDefaultState("Show");
}

// The level-complete panel: the dimming fades in and the card grows from the middle with a
// small overshoot; hiding fades and shrinks it away.
void AddLevelCompleteAnimator(engine::Image& dim, engine::Image& card) {
    // The colour is read once, at build time. Reading it inside the clip would pick up an already
    // faded alpha and darken less with each showing.
    const Color dimColor = dim.color();
    auto grow = [dimColor, d = engine::Ref<engine::Image>(&dim),
                 c = engine::Ref<engine::Image>(&card)](bool in) {
        return [dimColor, d, c, in](engine::GameObject&, float t) {
            Color faded = dimColor;
            // On showing, the dimming reaches full strength at t = 0.625 (1 / 1.6), ahead of the
            // card, and the min holds it there; on hiding it fades evenly over the whole clip.
            faded.a = dimColor.a * (in ? std::min(1.f, t * 1.6f) : 1.f - t);
            if (d) d->SetColor(faded);
            // Showing scales the card from 0.55 to 1, passing 1 on the way because of OutBack.
            // Hiding stops at 0.7, not zero, and leaves the rest of the disappearance to the panel
            // being switched off.
            const float s = in ? 0.55f + 0.45f * engine::Evaluate(engine::Ease::OutBack, t)
                               : 1.f - 0.3f * engine::Evaluate(engine::Ease::InQuad, t);
            if (c) c->transform().SetLocalScale({s, s, 1.f});
        };
    };
    auto* animator = dim.gameObject().AddComponent<engine::Animator>();
    animator->AddState("Show", engine::AnimationClip::Make("Show", GameScreens::PanelShowSeconds,
                                                           false, grow(true)));
    animator->AddState("Hide", engine::AnimationClip::Make("Hide", GameScreens::PanelHideSeconds,
                                                           false, grow(false)));
    animator->SetDefaultState("Show");
}

// The scene supplies the board, the hand and the hint button; this function adds the bars around
// them. With hintsFree set, the hint button is placed and animated like the others but gets no
// click handler from here.
Game::GamePlayPanel* BuildGamePlayPanel(const PuzzleSceneBuilder::Result& scene,
                                        const SceneContext& context,
                                        engine::SpriteRenderer* background, bool hintsFree) {
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("GamePlayCanvas", 1);
    engine::RectTransform* root =
        engine::UiBuilder::MakeRect(&canvas->transform(), "GamePlayPanel", RectLayout::Fill());
    engine::Transform* panelT = &root->transform();

    // Top bar: home, the level's title, shop and settings.
    engine::RectTransform* bar = engine::UiBuilder::MakeRect(
        panelT, "TopBar",
        {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, GameScreens::TopBarHeight}, {0.5f, 1.f}});
    engine::Image* barFill = engine::UiBuilder::MakeImage(
        &bar->transform(), "Fill", RectLayout::Fill(), {0.f, 0.f, 0.f, 0.18f});
    // The tint is decoration only and must not catch touches meant for what lies behind it.
    barFill->SetRaycastTarget(false);
    engine::Transform* barT = &bar->transform();
    engine::Button* home =
        RoundButton(barT, "HomeButton", RectLayout::At({110.f, 0.f}, {150.f, 150.f}, {0.f, 0.5f}),
                    Icons::Home, 84.f);
    home->gameObject().AddComponent<engine::FocusCancel>();  // Escape asks to leave the level
    // The title keeps clear of the buttons on both sides.
    engine::Text* title = Label(barT, "LevelTitle", RectLayout::At({0.f, 0.f}, {400.f, 160.f}), "",
                                76.f, Palette::OnGlass, true);
    ThemeTint::Ink(*title);
    engine::Button* shop =
        RoundButton(barT, "ShopButton", RectLayout::At({-260.f, 0.f}, {150.f, 150.f}, {1.f, 0.5f}),
                    Icons::Palette, 80.f);
    engine::Button* settings = RoundButton(
        barT, "SettingsButton", RectLayout::At({-100.f, 0.f}, {150.f, 150.f}, {1.f, 0.5f}),
        Icons::Settings, 80.f);

    // Bottom row: undo, restart, the hint button (made with the board), the store, and the
    // bonus button at the end of the row while it is on offer.
    const float y = GameScreens::BottomRowCentre;
    // The row's slots are 200 units apart, from -400 to 400, so neighbouring buttons 160 wide
    // leave 40 units between them. The middle slot at 0 is left for the hint button.
    engine::Button* undo =
        RoundButton(panelT, "UndoButton", RectLayout::At({-400.f, y}, {160.f, 160.f}, {0.5f, 0.f}),
                    Icons::Undo, 90.f);
    engine::Button* restart =
        RoundButton(panelT, "RestartButton",
                    RectLayout::At({-200.f, y}, {160.f, 160.f}, {0.5f, 0.f}), Icons::Refresh, 90.f);
    engine::Button* store =
        RoundButton(panelT, "StoreButton", RectLayout::At({200.f, y}, {160.f, 160.f}, {0.5f, 0.f}),
                    Icons::Gift, 84.f);
    engine::Button* bonus = RoundButton(panelT, "BonusAdButton",
                                        RectLayout::At({400.f, y}, {160.f, 160.f}, {0.5f, 0.f}),
                                        Icons::Video, 80.f, Palette::Mint.WithAlpha(0.95f));
    // Being a child of the bonus button, the caption scales with it when the pop clips play.
    Label(&bonus->transform(), "Reward", RectLayout::At({0.f, -112.f}, {220.f, 60.f}), "+2 hints",
          40.f, Palette::Gold, true);
    engine::Animation* bonusAnim = AddPopClips(bonus->gameObject());

    // Only the layout is replaced here; the button keeps its parent, so its anchors are resolved
    // against that parent and not against this panel. This has to happen before RestingOf reads
    // its position further down.
    if (scene.hintButton) {
        engine::UiBuilder::Apply(*scene.hintButton->GetComponent<engine::RectTransform>(),
                                 RectLayout::At({0.f, y}, {200.f, 200.f}, {0.5f, 0.f}));
    }
    if (scene.header) scene.header->gameObject().SetActive(false);

    // The first lessons' line of text, under the top bar in the theme's ink.
    engine::Text* lessonText = Label(panelT, "LessonText",
                                     {{0.5f, 1.f},
                                      {0.5f, 1.f},
                                      {0.f, -GameScreens::TopBarHeight - 70.f},
                                      {1000.f, 100.f},
                                      {0.5f, 0.5f}},
                                     "", 54.f, Palette::OnGlass, true);
    ThemeTint::Ink(*lessonText);
    // On an object of its own: the panel is still hidden when the first level is announced.
    auto* lesson = engine::GameObject::Create("FirstLesson")->AddComponent<FirstLesson>();
    lesson->Wire(scene.board, scene.hand, lessonText);
    lesson->SetContext(context);

    auto* panel = root->gameObject().AddComponent<Game::GamePlayPanel>();
    // RestingOf reads each position at this moment. A part that is moved later would be pulled
    // back to its old place by the next Show or Hide.
    AddGamePlayAnimator(root->gameObject(), {RestingOf(bar)},
                        {RestingOf(undo), RestingOf(restart), RestingOf(store), RestingOf(bonus),
                         RestingOf(scene.hintButton)});
    // Finds the animator that AddGamePlayAnimator has just added, so the two calls cannot be
    // swapped.
    panel->anim = root->gameObject().GetComponent<engine::Animator>();
    panel->Wire(undo, restart, bonusAnim, title);
    panel->SetContext(context);
    if (scene.board) panel->SetBoard(scene.board);
    panel->SetBackground(background);
    engine::Text* star =
        Labels::Icon(barT, "SpecialMark", RectLayout::At({-250.f, 0.f}, {110.f, 110.f}),
                     Icons::Star, 84.f, Palette::Gold);
    // Starts hidden; the panel is given the whole object, so it can switch the mark on and off.
    star->gameObject().SetActive(false);
    panel->SetSpecialMark(&star->gameObject());
    // The click handlers capture this reference by value and test it on each click, so a button
    // that outlives the panel has no dangling pointer to call through.
    engine::Ref<Game::GamePlayPanel> p(panel);
    home->onClick += [p] {
        if (p) p->OnClickHome();
    };
    shop->onClick += [p] {
        if (p) p->OnClickShop();
    };
    settings->onClick += [p] {
        if (p) p->OnClickSettings();
    };
    undo->onClick += [p] {
        if (p) p->OnClickUndo();
    };
    restart->onClick += [p] {
        if (p) p->OnClickRestart();
    };
    store->onClick += [p] {
        if (p) p->OnClickStore();
    };
    bonus->onClick += [p] {
        if (p) p->OnClickBonusAd();
    };
    // The handler is appended, so any handler already attached to the button stays in place and
    // this one runs in addition to it.
    if (scene.hintButton && !hintsFree) {
        scene.hintButton->onClick += [p] {
            if (p) p->OnClickHint();
        };
    }
    // The screen director shows the panel when the first level is loaded.
    root->gameObject().SetActive(false);
    return panel;
}

// Creates the card's rank section and passes its changing parts to RankingBoard through Wire.
// Texts start empty and the bar at zero, so they mean nothing until the component fills them in.
RankingBoard* BuildRankingBoard(engine::Transform* parent, const SceneContext& context) {
    engine::RectTransform* rect = engine::UiBuilder::MakeRect(
        parent, "RankingBoard", RectLayout::At({0.f, 120.f}, {820.f, 420.f}));
    engine::Transform* t = &rect->transform();
    engine::Image* back =
        engine::UiBuilder::MakeImage(t, "Back", RectLayout::Fill(), {1.f, 1.f, 1.f, 0.05f},
                                     Ui::Rounded::Rect({820.f, 420.f}, 40.f));
    back->SetRaycastTarget(false);
    // Shares its centre with the icon: the 190 unit disc leaves a ring of 30 units around the 130
    // unit icon.
    engine::Image* iconBack = engine::UiBuilder::MakeImage(
        t, "IconBack", RectLayout::At({-290.f, 70.f}, {190.f, 190.f}),
        Palette::Gold.WithAlpha(0.22f), engine::SpriteLibrary::Get("disc"));
    iconBack->SetRaycastTarget(false);
    // No sprite is given here; RankingBoard receives the image through Wire and can set the one
    // for the rank.
    engine::Image* icon = engine::UiBuilder::MakeImage(
        t, "RankIcon", RectLayout::At({-290.f, 70.f}, {130.f, 130.f}), Palette::Gold);
    icon->SetRaycastTarget(false);
    engine::Text* rankTxt = Label(t, "RankText", RectLayout::At({100.f, 110.f}, {560.f, 90.f}), "",
                                  60.f, Palette::OnGlass, true);
    rankTxt->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* next = Label(t, "NextLevel", RectLayout::At({100.f, 30.f}, {560.f, 70.f}), "",
                               46.f, {1.f, 1.f, 1.f, 0.7f}, false);
    next->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The range of 0 to 100 lets the slider's value be read directly as the percentage shown
    // beside it.
    engine::Slider* slider = engine::UiBuilder::MakeSlider(
        t, "Progress", RectLayout::At({-60.f, -120.f}, {600.f, 56.f}), 0.f, 100.f, 0.f);
    slider->SetInteractable(false);
    // A bar that only shows: a dark track, a gold fill, no handle.
    if (auto* track = slider->transform().Find("Background")) {
        // The slider's parts are found by the names of its child objects. If a name does not
        // match, the styling of that part is skipped and the slider keeps its default look.
        if (auto* image = track->gameObject().GetComponent<engine::Image>()) {
            image->SetColor({0.f, 0.f, 0.f, 0.35f});
            // A radius of 28 is half the track's height of 56, which makes both ends fully round.
            image->SetSprite(Ui::Rounded::Rect({600.f, 56.f}, 28.f));
        }
    }
    if (auto* fill = slider->transform().Find("Fill Area/Fill")) {
        if (auto* image = fill->gameObject().GetComponent<engine::Image>())
            image->SetColor(Palette::Gold);
    }
    if (auto* handle = slider->transform().Find("Handle Slide Area/Handle")) {
        handle->gameObject().SetActive(false);
    }
    engine::Text* percent = Label(t, "Percent", RectLayout::At({300.f, -120.f}, {160.f, 70.f}),
                                  "0%", 48.f, Palette::Gold, true);
    auto* board = rect->gameObject().AddComponent<RankingBoard>();
    board->Wire(icon, rankTxt, next, slider, percent);
    board->SetContext(context);
    return board;
}

// The last screen, over the same dimming as the complete panel: every level done, the stars
// collected, and the way on (the level list until another series takes its place).
EndingScreen* BuildEndingScreen(engine::Transform* canvas, const SceneContext& context) {
    // The full-screen image is both the dimming and the root of the screen, so switching it off
    // also hides the card, and the fade animates this same image.
    engine::Image* root =
        engine::UiBuilder::MakeImage(canvas, "EndingScreen", RectLayout::Fill(), Palette::Dim);
    engine::Transform* rootT = &root->transform();
    engine::Image* card =
        engine::UiBuilder::MakeImage(rootT, "Card", RectLayout::At({0.f, 120.f}, {940.f, 1000.f}),
                                     Palette::DarkCard, Ui::Rounded::Rect({940.f, 1000.f}, 56.f));
    engine::Transform* cardT = &card->transform();
    Labels::Icon(cardT, "Trophy", RectLayout::At({0.f, 330.f}, {300.f, 200.f}), Icons::Trophy,
                 180.f, Palette::Gold);
    Label(cardT, "Title", RectLayout::At({0.f, 150.f}, {880.f, 130.f}), "All levels done!", 84.f,
          Palette::OnGlass, true);
    engine::Text* summary = Label(cardT, "Summary", RectLayout::At({0.f, 40.f}, {880.f, 80.f}), "",
                                  52.f, Palette::OnGlass, false);
    engine::Text* stars = Label(cardT, "Stars", RectLayout::At({0.f, -70.f}, {880.f, 100.f}), "",
                                64.f, Palette::Gold, true);
    engine::Button* wayOn = Buttons::Pill(
        cardT, "WayOnButton", RectLayout::At({0.f, -300.f}, {620.f, 150.f}), Palette::Mint);
    engine::Text* wayOnText =
        Label(&wayOn->transform(), "Text", RectLayout::Fill(), "", 60.f, Palette::InkOnMint, true);
    auto* ending = root->gameObject().AddComponent<EndingScreen>();
    // Has to precede the GetComponent call below, which looks for the animator created here.
    AddLevelCompleteAnimator(*root, *card);
    ending->anim = root->gameObject().GetComponent<engine::Animator>();
    ending->Wire(summary, stars, wayOn, wayOnText);
    engine::Ref<EndingScreen> e(ending);
    // The way on: the endless series, made on the device, takes over from the last level.
    ending->SetWayOn("Play endless", [e, levels = context.levels] {
        // The level list is captured by value along with the screen's reference, because this
        // callback runs long after the context parameter has gone out of scope.
        ScreenHooks::LoadNextNormalLevel(levels.get());
        // Checked after the load, so a screen that has been destroyed or hidden in the meantime is
        // left alone.
        if (e && e->Showing()) e->Hide(true, nullptr);
    });
    wayOn->onClick += [e] {
        if (e) e->OnClickWayOn();
    };
    root->gameObject().SetActive(false);
    return ending;
}

// Returns the panel and also hands out the ranking board through the reference parameter, which
// the caller stores in its result. The ending screen is built here too and reached through the
// panel.
Game::LevelCompletePanel* BuildLevelCompletePanel(const GameServices& services,
                                                  const SceneContext& context,
                                                  RankingBoard*& rankingBoard) {
    // Above the gameplay panel, below the scene's "Canvas" the popups open under.
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("LevelCompleteCanvas", 8);
    // The dimming layer takes every touch, so the board below rests while the panel is up.
    engine::Image* root = engine::UiBuilder::MakeImage(&canvas->transform(), "LevelCompletePanel",
                                                       RectLayout::Fill(), Palette::Dim);
    engine::Transform* panelT = &root->transform();
    engine::Image* card =
        engine::UiBuilder::MakeImage(panelT, "Card", RectLayout::At({0.f, 120.f}, {940.f, 1200.f}),
                                     Palette::DarkCard, Ui::Rounded::Rect({940.f, 1200.f}, 56.f));
    engine::Transform* cardT = &card->transform();
    // The stars earned: filled for each, outlined for the rest (set when the panel shows).
    std::array<engine::Text*, 3> stars{};
    // The index is shifted by one to centre the row: stars 0, 1 and 2 land at x = -150, 0 and 150.
    for (int i = 0; i < 3; ++i) {
        stars[static_cast<std::size_t>(i)] = Labels::Icon(
            cardT, "Star" + std::to_string(i + 1),
            RectLayout::At({(static_cast<float>(i) - 1.f) * 150.f, 540.f}, {150.f, 130.f}),
            Icons::Star, 120.f, Palette::Gold);
    }
    // Up to two lines: a figure's name can be long ("You drew a square with a diagonal!").
    engine::Text* title = Label(cardT, "Title", RectLayout::At({0.f, 400.f}, {860.f, 140.f}),
                                "Level Complete!", 62.f, Palette::OnGlass, true);
    // Label has turned wrapping off, so it must be switched back on here for a long figure name to
    // break.
    title->SetWrap(true);

    // Assigned before the panel exists, because Wire below needs the finished ranking board.
    rankingBoard = BuildRankingBoard(cardT, context);

    engine::Button* bonus = Buttons::Pill(
        cardT, "BonusRewardButton", RectLayout::At({0.f, -200.f}, {700.f, 150.f}), Palette::Mint);
    Labels::Icon(&bonus->transform(), "Icon", RectLayout::At({-250.f, 0.f}, {110.f, 110.f}),
                 Icons::Video, 72.f, Palette::InkOnMint);
    Label(&bonus->transform(), "Text", RectLayout::At({50.f, 0.f}, {520.f, 110.f}),
          "+30 rank points", 56.f, Palette::InkOnMint, true);
    // Takes the bonus button's place once it is gone.
    engine::Text* bonusNote =
        Label(cardT, "BonusNote", RectLayout::At({0.f, -200.f}, {860.f, 120.f}), "", 52.f,
              Palette::Gold, true);
    // Sits at the same position as the bonus button, so the two must not be visible together; it
    // starts hidden while the button starts visible.
    bonusNote->gameObject().SetActive(false);

    engine::Button* share =
        RoundButton(cardT, "ShareButton", RectLayout::At({-330.f, -400.f}, {150.f, 150.f}),
                    Icons::Share, 80.f, {0.3f, 0.33f, 0.45f, 1.f});
    engine::Button* nextBtn =
        Buttons::Pill(cardT, "NextLevelButton", RectLayout::At({80.f, -400.f}, {560.f, 140.f}),
                      {1.f, 1.f, 1.f, 0.14f});
    engine::Text* nextTxt = Label(&nextBtn->transform(), "NextLevelText", RectLayout::Fill(),
                                  "No, Thanks", 60.f, Palette::OnGlass, true);

    auto* panel = root->gameObject().AddComponent<Game::LevelCompletePanel>();
    // The root is passed as the dimming layer, so the animator ends up on the same object as the
    // panel component, where the next line looks for it.
    AddLevelCompleteAnimator(*root, *card);
    panel->anim = root->gameObject().GetComponent<engine::Animator>();
    // Wire takes only the label of the next button; the button itself follows through
    // SetNextLevelButton.
    panel->Wire(rankingBoard, bonus, nextTxt);
    panel->SetContext(context);
    panel->SetNextLevelButton(nextBtn);
    panel->SetStars(stars);
    panel->SetTitle(title);
    panel->SetBonusNote(bonusNote);
    // Parented to the canvas and not to this panel, so hiding the panel does not take the ending
    // screen away with it.
    panel->SetEnding(BuildEndingScreen(&canvas->transform(), context));
    engine::Ref<Game::LevelCompletePanel> p(panel);
    bonus->onClick += [p] {
        if (p) p->BonusLevelReward();
    };
    nextBtn->onClick += [p] {
        if (p) p->NextLevel();
    };

    auto* sharer = root->gameObject().AddComponent<Korvo::ShareScreenshootUsingFileProvider>();
    sharer->shareButton = share;
    Korvo::ShareScreenshootUsingFileProvider::Texts texts;
    // Without settings the texts keep their default values, and the sharer still receives its
    // services below.
    if (const GameSettings* settings = GameSettings::Default()) {
        texts.screenshotName = settings->shareScreenshotName;
        texts.subject = settings->shareSubject;
        texts.message = settings->shareMessage;
        texts.link = settings->shareLink;
        texts.chooserTitle = settings->shareChooserTitle;
    }
    sharer->SetServices(services.share, services.capture, texts);

    // Deactivated last, when the components, animators and handlers are in place.
    root->gameObject().SetActive(false);
    return panel;
}

}  // namespace

// Finds the world height midway between the top bar and the bottom row, where the board has equal
// room above and below. The view's centre is y = 0, so equal bar heights give 0. If the bottom row
// reached 200 canvas units further in than the top bar, the result would be about 0.65 upwards.
float GameScreens::BoardCentreY() {
    // The 9:16 view is 7 units wide, so 7 * 16 / 9 high; the canvas 1920 units high.
    constexpr float viewHeight = 7.f * 16.f / 9.f;
    // World units per canvas unit, about 0.0065; it lets the bar heights, given in canvas units,
    // be subtracted from world coordinates.
    constexpr float perUnit = viewHeight / 1920.f;
    const float topEdge = viewHeight * 0.5f - TopBarHeight * perUnit;
    const float bottomEdge = -viewHeight * 0.5f + BottomRowTop * perUnit;
    return (topEdge + bottomEdge) * 0.5f;
}

GameScreens::Result GameScreens::Build(engine::Engine& e, const PuzzleSceneBuilder::Result& scene,
                                       engine::SpriteRenderer* background,
                                       const GameServices& services, const SceneContext& context,
                                       bool hintsFree) {
    // The pair with EndBuild brackets the whole construction, so an early return added between
    // them would leave the build open.
    e.BeginBuild();
    Result r;
    r.gamePlayPanel = BuildGamePlayPanel(scene, context, background, hintsFree);
    // Fills in r.rankingBoard through its reference parameter as well as returning the panel.
    r.levelCompletePanel = BuildLevelCompletePanel(services, context, r.rankingBoard);
    // The manager lives on an object of its own, which stays active while both panels start
    // switched off.
    engine::GameObject* director = engine::GameObject::Create("UIManager");
    r.uiManager = director->AddComponent<Game::UIManager>();
    // Needs both panels, so the builders must have run before this point.
    r.uiManager->Wire(r.gamePlayPanel, r.levelCompletePanel);
    r.uiManager->SetContext(context);
    e.EndBuild();
    return r;
}

}  // namespace Korvo::Strakka
