/*
 * Builds popup dialogs entirely in code. Each template returns a prefab wrapping a function that,
 * given a parent, assembles one dialog under it and returns the dialog's root. MakeCard lays out
 * the common shell and hands the popup component back through a reference; the smaller helpers
 * then add buttons, switches and labels to the card. The template finally ties the controls to the
 * component's methods, so what a press does is decided in the popup classes and not here.
 * Positions are measured from the card's centre with y upwards, and those that depend on an edge
 * are worked out from the card's height.
 */
#include "scenes/PopupTemplates.h"

#include <cstdint>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusCancel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/ShopTemplates.h"
#include "screens/CardFit.h"
#include "screens/DailyRewardPopup.h"
#include "screens/NoInternetPopup.h"
#include "screens/QuitChallengePopup.h"
#include "screens/SettingPopup.h"
#include "screens/ShopPopup.h"
#include "screens/SpecialCompletedPopup.h"
#include "screens/SpecialLevelPopup.h"
#include "screens/StorePopup.h"
#include "screens/SwitchView.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Labels.h"
#include "ui/Palette.h"
#include "ui/Rounded.h"

namespace Korvo::Strakka {
namespace {

using engine::Color;
using engine::RectLayout;
using engine::Transform;
using engine::Vector2;

// Card width in canvas units (the canvas is 1080 wide in portrait).
constexpr float kCardWidth = 860.f;
// Diameter of the icon disc. Its centre sits on the card's top edge, so 100 units stand above the
// card and 100 reach down into it; the title has to start lower than that.
constexpr float kBadge = 200.f;

using Ui::Buttons;
using Ui::Glyph;
using Ui::Icons;
using Ui::Labels;
using Ui::Palette;

// Shorthand for a text with its style given as plain arguments. It leaves wrapping at the style's
// default, so a text that must stay on one line goes to Labels::Text directly, as in PillButton.
engine::Text* Label(Transform* parent, const std::string& name, const RectLayout& layout,
                    const std::string& text, float size, Color color,
                    engine::FontFace face = engine::FontFace::Text,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    return Labels::Text(parent, name, layout, text, {size, color, face, anchor});
}

// Marks a dialog's dismissing button as the one Escape presses.
engine::Button* Dismissing(engine::Button* button) {
    // The same button is returned, so a call can be wrapped around its construction and still be
    // chained to onClick.
    button->gameObject().AddComponent<engine::FocusCancel>();
    return button;
}

// A pill button with a label and, when given, an icon before it.
engine::Button* PillButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size,
                           const std::string& text, Color color, Color textColor,
                           const Glyph* glyph = nullptr) {
    // With an icon the text box moves right by 34 and loses 68 of its width, which keeps its right
    // edge on the pill's edge and frees 68 units at the left. For a 340 wide pill the box is 272
    // wide and runs from -102 to 170. Without an icon the box is the whole pill.
    engine::Button* button = Buttons::Pill(parent, name, RectLayout::At(at, size), color);
    Transform* t = &button->transform();
    const float shift = glyph ? 34.f : 0.f;
    Labels::Text(
        t, "Text", RectLayout::At({shift, 0.f}, {size.x - 2.f * shift, size.y}), text,
        {.size = 50.f, .color = textColor, .face = engine::FontFace::TextBold, .wrap = false});
    if (glyph) {
        // The icon is placed from an estimate of 27 units per character, not from a measured
        // width. "Collect" has 7 characters, so half its width is taken as 94.5 and the icon's
        // centre lands at 34 - 94.5 - 46 = -106.5, about 11 units clear of the text. size() counts
        // bytes, so a text with multi-byte UTF-8 characters is taken for wider than it is and
        // pushes the icon further left. A change of font size needs a new factor.
        const float textHalf = 0.5f * (static_cast<float>(text.size()) * 27.f);
        Labels::Icon(t, "Icon", RectLayout::At({shift - textHalf - 46.f, 0.f}, {70.f, 70.f}),
                     *glyph, 62.f, textColor);
    }
    return button;
}

// What MakeCard passes on to the rest of a template: the root that the prefab must return, the
// card that contents are parented to, and the height from which the edges are found.
struct Card {
    engine::GameObject* root = nullptr;
    Transform* card = nullptr;
    float height = 0.f;
};

// The popup's root (full screen, its own canvas, the open and close animations, the popup
// component) with a card of `height`: an icon badge on its top edge, a title and a body text.
template <class P>
Card MakeCard(Transform* parent, const std::string& name, float height, Glyph glyph, Color accent,
              const std::string& title, const std::string& body, P*& popup) {
    // The type of popup component is deduced from the pointer the caller passes in, and that
    // pointer is overwritten here, so callers start it at null and read it only after this call.
    Card c;
    c.height = height;
    engine::RectTransform* root = engine::UiBuilder::MakeRect(parent, name, RectLayout::Fill());
    c.root = &root->gameObject();
    auto* canvas = c.root->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(Korvo::Popup::BACKGROUND_ORDER);
    auto* animator = c.root->AddComponent<engine::Animator>();
    // The clips scale the root, so shadow, card, badge and contents grow and shrink as one.
    // OutBack overshoots full size a little before settling; InQuad starts slowly and speeds up.
    animator->AddState("Open",
                       engine::AnimationClip::Scale("Open", PopupTemplates::OPEN_SECONDS, {0, 0, 0},
                                                    {1, 1, 1}, engine::Ease::OutBack));
    animator->AddState(
        "Close", engine::AnimationClip::Scale("Close", PopupTemplates::CLOSE_SECONDS, {1, 1, 1},
                                              {0, 0, 0}, engine::Ease::InQuad));
    // Open is the starting state. Close is only registered here, and has to be played by that name
    // from elsewhere.
    animator->SetDefaultState("Open");
    // The component is added before the card and its controls exist. Fields such as balance,
    // playButton or the toggles are filled in by the template later, so the component can't count
    // on them at the moment it is added.
    popup = c.root->AddComponent<P>();

    const Vector2 size{kCardWidth, height};
    // The shadow is 8 units larger than the card on each side and 14 lower, so it shows 22 units
    // below the card and nothing above it. Its corner radius of 64 is the card's 56 plus those 8,
    // which keeps the two curves parallel. It is made before the card so that it lies beneath it.
    engine::Image* shadow = engine::UiBuilder::MakeImage(
        &root->transform(), "Shadow", RectLayout::At({0.f, -14.f}, size + Vector2{16.f, 16.f}),
        {0.f, 0.f, 0.f, 0.22f}, Ui::Rounded::Rect(size + Vector2{16.f, 16.f}, 64.f));
    shadow->SetRaycastTarget(false);
    engine::Image* card =
        engine::UiBuilder::MakeImage(&root->transform(), "Card", RectLayout::At({0.f, 0.f}, size),
                                     Palette::Card, Ui::Rounded::Rect(size, 56.f));
    c.card = &card->transform();
    // The shadow is the card's sibling and not its child, so both are handed over together with
    // the design size. The badge and all contents hang under the card.
    c.root->AddComponent<CardFit>()->Wire({shadow->rectTransform(), card->rectTransform()}, size);

    // On a card 680 high the top edge is at 340. The badge reaches down to 240, the title spans
    // 215 to 125, the body 120 to -40, and the buttons of the bottom row -145 to -275. A taller
    // card keeps the same distances from its top and leaves the extra room between body and
    // buttons.
    const float top = height * 0.5f;
    engine::Image* badge =
        engine::UiBuilder::MakeImage(c.card, "Badge", RectLayout::At({0.f, top}, {kBadge, kBadge}),
                                     accent, engine::SpriteLibrary::Get("disc"));
    badge->SetRaycastTarget(false);
    Labels::Icon(&badge->transform(), "Icon", RectLayout::Fill(), glyph, 118.f, Color::White());
    Label(c.card, "Title", RectLayout::At({0.f, top - 170.f}, {kCardWidth - 120.f, 90.f}), title,
          66.f, Palette::Title, engine::FontFace::TextBold);
    // An empty body makes no object at all, which leaves its place free for the template's own
    // contents: switches, the hint balance or the shop.
    if (!body.empty()) {
        Label(c.card, "Body", RectLayout::At({0.f, top - 300.f}, {kCardWidth - 140.f, 160.f}), body,
              44.f, Palette::Body);
    }
    return c;
}

// The round close button in the card's top-right corner; Escape presses it.
engine::Button* CloseButton(const Card& c) {
    // The centre is 80 units in from both edges, so a button 100 wide keeps a margin of 30 to
    // each.
    const Vector2 at{kCardWidth * 0.5f - 80.f, c.height * 0.5f - 80.f};
    return Dismissing(Buttons::Round(c.card, "CloseButton", RectLayout::At(at, {100.f, 100.f}),
                                     Icons::Close, 60.f, Palette::Quiet, Palette::Body));
}

// The bottom row: one wide button, or two side by side.
Vector2 BottomRow(const Card& c) {
    // The row's centre is 130 above the card's bottom edge, which leaves 65 units under buttons
    // 130 high.
    return {0.f, -c.height * 0.5f + 130.f};
}
constexpr Vector2 kWide{560.f, 130.f};
// Two of these, centred at -185 and 185, run from -355 to -15 and from 15 to 355: a gap of 30
// between them and 75 to each side of the card.
constexpr Vector2 kHalf{340.f, 130.f};

// The two buttons of a question side by side: the quiet one that dismisses on the left (Escape
// presses it), the one that acts on the right.
struct Choice {
    engine::Button* dismiss = nullptr;
    engine::Button* act = nullptr;
};
Choice TwoButtons(const Card& c, const char* dismissName, const std::string& dismissText,
                  const Glyph* dismissGlyph, const char* actName, const std::string& actText,
                  Color actColor, const Glyph* actGlyph) {
    // A null glyph gives a button with a centred label only. Neither button has a handler yet; the
    // caller adds both through the returned pair.
    const Vector2 row = BottomRow(c);
    Choice choice;
    choice.dismiss =
        Dismissing(PillButton(c.card, dismissName, row + Vector2{-185.f, 0.f}, kHalf, dismissText,
                              Palette::Quiet, Palette::Body, dismissGlyph));
    choice.act = PillButton(c.card, actName, row + Vector2{185.f, 0.f}, kHalf, actText, actColor,
                            Color::White(), actGlyph);
    return choice;
}

// A settings row: an icon, a label and a sliding switch bound to `changed`. Like a button, the
// switch plays "Click" on each change before `changed` runs, unless `sound` is silent.
engine::Toggle* SwitchRow(Transform* card, const std::string& name, float y, Glyph glyph,
                          const std::string& text, Ui::Sound sound,
                          std::function<void(bool)> changed) {
    engine::RectTransform* row = engine::UiBuilder::MakeRect(
        card, name, RectLayout::At({0.f, y}, {kCardWidth - 120.f, 130.f}));
    Transform* t = &row->transform();
    engine::UiBuilder::MakeImage(t, "Fill", RectLayout::Fill(), Palette::Row,
                                 Ui::Rounded::Rect({kCardWidth - 120.f, 130.f}, 40.f))
        ->SetRaycastTarget(false);
    // The row is 740 wide, so its edges are at -370 and 370. The icon is centred at -295, the
    // label's box runs from -240 to 160, and the switch takes over at 160 and ends at 330. A label
    // too long for 400 units has no spare room before the switch.
    Labels::Icon(t, "Icon",
                 RectLayout::At({-(kCardWidth - 120.f) * 0.5f + 75.f, 0.f}, {80.f, 80.f}), glyph,
                 64.f, Palette::Blue);
    Label(t, "Label", RectLayout::At({-40.f, 0.f}, {400.f, 100.f}), text, 48.f, Palette::Title,
          engine::FontFace::Text, engine::TextAnchor::MiddleLeft);

    const Vector2 size{170.f, 92.f};
    engine::RectTransform* box = engine::UiBuilder::MakeRect(
        t, "Switch", RectLayout::At({(kCardWidth - 120.f) * 0.5f - 125.f, 0.f}, size));
    auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
    // The grey track catches the pointer; the green one shows while the switch is on.
    engine::UiBuilder::MakeImage(&box->transform(), "Background", RectLayout::Fill(),
                                 Palette::Track, Ui::Rounded::Pill(size));
    engine::Image* on = engine::UiBuilder::MakeImage(&box->transform(), "On", RectLayout::Fill(),
                                                     Palette::Green, Ui::Rounded::Pill(size));
    on->SetRaycastTarget(false);
    engine::Image* knob = engine::UiBuilder::MakeImage(
        &box->transform(), "Knob", RectLayout::At({0.f, 0.f}, {76.f, 76.f}), Color::White(),
        engine::SpriteLibrary::Get("disc"));
    knob->SetRaycastTarget(false);
    // The knob darkens while pressed, whichever side it is on.
    toggle->SetTargetGraphic(knob);
    toggle->SetGraphic(on);
    // The knob may travel (170 - 92) / 2 = 39 units to either side of the middle. At 39 its edge
    // is at 77 inside a track that ends at 85, so the margin of 8 equals the one above and below
    // it.
    box->gameObject().AddComponent<SwitchView>()->Wire(toggle, knob->rectTransform(),
                                                       (size.x - size.y) * 0.5f);
    if (sound == Ui::Sound::Click) toggle->onValueChanged += [](bool) { Buttons::PlayClick(); };
    toggle->onValueChanged += std::move(changed);
    return toggle;
}

}  // namespace

// The tallest stack of controls: four rows 130 high, set 155 apart from 300 down to -165, which
// leaves 25 between them. The link at -300 and the button at -510 follow below, so another row
// needs a taller card or a new spacing.
engine::Prefab PopupTemplates::Setting() {
    return engine::Prefab([](Transform* parent) {
        SettingPopup* popup = nullptr;
        Card c = MakeCard(parent, "SettingPopup", 1280.f, Icons::Settings, Palette::Blue,
                          "Settings", "", popup);
        // Handlers capture this reference instead of the bare pointer and test it on every call,
        // so a late event does nothing once the reference reads as empty. The other templates
        // follow the same pattern.
        engine::Ref<SettingPopup> p(popup);
        // Switching sound on answers with its own "Click"; switching it off silences it.
        popup->soundToggle = SwitchRow(c.card, "SoundRow", 300.f, Icons::Volume, "Sound",
                                       Ui::Sound::Silent, [p](bool on) {
                                           if (p) p->ChangeSound(on);
                                       });
        popup->musicToggle = SwitchRow(c.card, "MusicRow", 145.f, Icons::Music, "Music",
                                       Ui::Sound::Click, [p](bool on) {
                                           if (p) p->ChangeMusic(on);
                                       });
        popup->vibrateToggle = SwitchRow(c.card, "VibrationRow", -10.f, Icons::Vibration,
                                         "Vibration", Ui::Sound::Click, [p](bool on) {
                                             if (p) p->ChangeVibrate(on);
                                         });
        // The ads consent answer, changed as easily as it was given.
        popup->consentToggle = SwitchRow(c.card, "ConsentRow", -165.f, Icons::Ads,
                                         "Personalised ads", Ui::Sound::Click, [p](bool on) {
                                             if (p) p->ChangeConsent(on);
                                         });
        // A link: blue text on no face.
        const RectLayout link = RectLayout::At({0.f, -300.f}, {520.f, 80.f});
        engine::Button* policy =
            Buttons::Make(c.card, "PrivacyButton", link, Color{1.f, 1.f, 1.f, 0.f}, nullptr);
        Label(&policy->transform(), "Text", RectLayout::Fill(), "Privacy policy", 44.f,
              Palette::Blue);
        policy->onClick += [p] {
            if (p) p->OpenPrivacyPolicy();
        };
        PillButton(c.card, "RateButton", BottomRow(c), kWide, "Rate us", Palette::Gold,
                   Palette::Title, &Icons::Star)
            ->onClick += [p] {
            if (p) p->RateAndReview();
        };
        // The close button is the one Escape presses here, so Escape never sets off the rating
        // button.
        CloseButton(c)->onClick += [p] {
            if (p) p->OnClickClose();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::DailyReward() {
    return engine::Prefab([](Transform* parent) {
        DailyRewardPopup* popup = nullptr;
        Card c = MakeCard(parent, "DailyRewardPopup", 680.f, Icons::Gift, Palette::Orange,
                          "Daily reward",
                          "Welcome back! 2 free hints have been added to your stock.", popup);
        engine::Ref<DailyRewardPopup> p(popup);
        // Collecting is the only way out offered, so Escape collects as well. The number of hints
        // in the body above is plain text, tied to no constant in this template.
        Dismissing(PillButton(c.card, "OkButton", BottomRow(c), kWide, "Collect", Palette::Green,
                              Color::White(), &Icons::Check))
            ->onClick += [p] {
            if (p) p->OnClickOk();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::NoInternet() {
    return engine::Prefab([](Transform* parent) {
        NoInternetPopup* popup = nullptr;
        Card c =
            MakeCard(parent, "NoInternetPopup", 680.f, Icons::WifiOff, Palette::Red, "No internet",
                     "The game plays offline; only ads and rewards need the network.", popup);
        engine::Ref<NoInternetPopup> p(popup);
        // Retry only calls its handler; nothing here closes the dialog afterwards.
        const Choice choice = TwoButtons(c, "CloseButton", "Close", nullptr, "ReconnectButton",
                                         "Retry", Palette::Blue, &Icons::Refresh);
        choice.dismiss->onClick += [p] {
            if (p) p->OnClickClose();
        };
        choice.act->onClick += [p] {
            if (p) p->OnClickReconnect();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::QuitChallenge() {
    return engine::Prefab([](Transform* parent) {
        QuitChallengePopup* popup = nullptr;
        Card c = MakeCard(parent, "QuitChallengePopup", 680.f, Icons::Exit, Palette::Red,
                          "Leave level?", "Your stroke here will be lost.", popup);
        engine::Ref<QuitChallengePopup> p(popup);
        // Staying is the dismissing choice, so Escape keeps the player in the level and losing the
        // stroke takes a deliberate press on Leave.
        const Choice choice =
            TwoButtons(c, "NoButton", "Stay", nullptr, "YesButton", "Leave", Palette::Red, nullptr);
        choice.dismiss->onClick += [p] {
            if (p) p->OnClickNo();
        };
        choice.act->onClick += [p] {
            if (p) p->OnClickYes();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::SpecialLevel() {
    return engine::Prefab([](Transform* parent) {
        SpecialLevelPopup* popup = nullptr;
        Card c = MakeCard(parent, "SpecialLevelPopup", 680.f, Icons::Star, Palette::Purple,
                          "Special level",
                          "A challenge figure is unlocked. Watch a video to play it.", popup);
        engine::Ref<SpecialLevelPopup> p(popup);
        // Skip is the dismissing choice, so Escape goes through NextLevel too and not through a
        // plain close.
        const Choice choice = TwoButtons(c, "NextButton", "Skip", &Icons::Skip, "PlayButton",
                                         "Play", Palette::Purple, &Icons::Video);
        choice.dismiss->onClick += [p] {
            if (p) p->NextLevel();
        };
        // The popup keeps this button, so the component can reach it later.
        popup->playButton = choice.act;
        popup->playButton->onClick += [p] {
            if (p) p->PlaySpecialLevel();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::SpecialCompleted() {
    return engine::Prefab([](Transform* parent) {
        SpecialCompletedPopup* popup = nullptr;
        Card c = MakeCard(parent, "SpecialCompletedPopup", 680.f, Icons::Trophy, Palette::Gold,
                          "Challenge solved!", "You drew the special figure!", popup);
        engine::Ref<SpecialCompletedPopup> p(popup);
        PillButton(c.card, "OkButton", BottomRow(c), kWide, "Continue", Palette::Green,
                   Color::White(), &Icons::Check)
            ->onClick += [p] {
            if (p) p->OnClickOk();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::Store() {
    return engine::Prefab([](Transform* parent) {
        StorePopup* popup = nullptr;
        Card c = MakeCard(parent, "StorePopup", 680.f, Icons::Bulb, Palette::Gold, "Free hints", "",
                          popup);
        engine::Ref<StorePopup> p(popup);
        // Takes the name and place of the body that MakeCard left out. It starts empty, and the
        // popup holds the pointer through which its text is set.
        popup->balance =
            Label(c.card, "Body",
                  RectLayout::At({0.f, c.height * 0.5f - 265.f}, {kCardWidth - 140.f, 70.f}), "",
                  50.f, Palette::Title);
        Label(c.card, "Offer",
              RectLayout::At({0.f, c.height * 0.5f - 345.f}, {kCardWidth - 140.f, 70.f}),
              "Watch a short video for " + std::to_string(FREE_HINTS) + " more.", 42.f,
              Palette::Body);
        // The offer, the caption and the amount passed to the handler all come from FREE_HINTS, so
        // what is promised and what is requested change together.
        popup->videoButton = PillButton(c.card, "FreeHintsButton", BottomRow(c), kWide,
                                        "+" + std::to_string(FREE_HINTS) + " hints",
                                        Palette::Purple, Color::White(), &Icons::Video);
        popup->videoButton->onClick += [p] {
            if (p) p->OnClickFreeHints(FREE_HINTS);
        };
        CloseButton(c)->onClick += [p] {
            if (p) p->OnClickClose();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::Shop() {
    return engine::Prefab([](Transform* parent) {
        ShopPopup* popup = nullptr;
        Card c =
            MakeCard(parent, "ShopPopup", 1500.f, Icons::Palette, Palette::Blue, "Shop", "", popup);
        engine::Ref<ShopPopup> p(popup);
        // On a card 1500 high this area runs from 490 down to -710: 45 units below the title, 40
        // above the card's bottom edge and 40 in from each side.
        popup->content = &engine::UiBuilder::MakeRect(
                              c.card, "Content",
                              RectLayout::At({0.f, -110.f}, {kCardWidth - 80.f, c.height - 300.f}))
                              ->gameObject();
        ShopTemplates::BuildShopContent(&popup->content->transform());
        CloseButton(c)->onClick += [p] {
            if (p) p->OnClickClose();
        };
        return c.root;
    });
}

}  // namespace Korvo::Strakka
