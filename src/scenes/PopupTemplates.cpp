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
#include "framework/AudioManager.h"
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
#include "screens/UiStyle.h"

namespace Korvo::Strakka {
namespace {

using engine::Color;
using engine::RectLayout;
using engine::Transform;
using engine::Vector2;

// Card width in canvas units (the canvas is 1080 wide in portrait).
constexpr float kCardWidth = 860.f;
constexpr float kBadge = 200.f;

const Color kCardColor{0.98f, 0.98f, 1.f, 1.f};
const Color kTitleColor{0.13f, 0.15f, 0.22f, 1.f};
const Color kBodyColor{0.38f, 0.41f, 0.5f, 1.f};
const Color kQuietButton{0.9f, 0.91f, 0.95f, 1.f};
// Button faces deep enough that their white labels read at 4.5:1 or better.
const Color kBlue{0.16f, 0.38f, 0.85f, 1.f};
const Color kGreen{0.08f, 0.5f, 0.3f, 1.f};
const Color kOrange{0.98f, 0.6f, 0.2f, 1.f};
const Color kRed{0.78f, 0.16f, 0.22f, 1.f};
const Color kPurple{0.45f, 0.25f, 0.85f, 1.f};
const Color kGold{0.98f, 0.76f, 0.2f, 1.f};

// Material icon code points.
constexpr std::uint32_t kIconSettings = 0xE8B8;
constexpr std::uint32_t kIconVolume = 0xE050;
constexpr std::uint32_t kIconMusic = 0xE405;
constexpr std::uint32_t kIconVibration = 0xE62D;
constexpr std::uint32_t kIconAds = 0xE8E8;  // verified_user
constexpr std::uint32_t kIconStar = 0xE838;
constexpr std::uint32_t kIconClose = 0xE5CD;
constexpr std::uint32_t kIconGift = 0xE8F6;
constexpr std::uint32_t kIconWifiOff = 0xE648;
constexpr std::uint32_t kIconRefresh = 0xE5D5;
constexpr std::uint32_t kIconExit = 0xE879;
constexpr std::uint32_t kIconVideo = 0xE63A;
constexpr std::uint32_t kIconSkip = 0xE044;
constexpr std::uint32_t kIconTrophy = 0xE8D0;  // "stars"
constexpr std::uint32_t kIconCheck = 0xE5CA;
constexpr std::uint32_t kIconBulb = 0xE0F0;
constexpr std::uint32_t kIconPalette = 0xE40A;

std::string Glyph(std::uint32_t cp) {
    std::string s;
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

engine::Text* Label(Transform* parent, const std::string& name, const RectLayout& layout,
                    const std::string& text, float size, Color color,
                    engine::FontFace face = engine::FontFace::Text,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    engine::Text* label =
        engine::UiBuilder::MakeText(parent, name, layout, text, size, color, anchor);
    label->SetFont(face);
    label->SetRaycastTarget(false);
    return label;
}

engine::Text* Icon(Transform* parent, const std::string& name, const RectLayout& layout,
                   std::uint32_t glyph, float size, Color color) {
    engine::Text* icon =
        Label(parent, name, layout, Glyph(glyph), size, color, engine::FontFace::Icons);
    icon->SetWrap(false);
    return icon;
}

// Marks a dialog's dismissing button as the one Escape presses.
engine::Button* Dismissing(engine::Button* button) {
    button->gameObject().AddComponent<engine::FocusCancel>();
    return button;
}

// A pill button with a label and, when given, an icon before it. Its handler plays "Click"
// unless `silent` (for handlers that play it themselves).
engine::Button* PillButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size,
                           const std::string& text, Color color, Color textColor,
                           std::uint32_t glyph = 0) {
    engine::Button* button =
        engine::UiBuilder::MakeButton(parent, name, RectLayout::At(at, size), "", color);
    if (auto* face = button->GetComponent<engine::Image>())
        face->SetSprite(UiStyle::Rounded(size, size.y * 0.5f));
    Transform* t = &button->transform();
    const float shift = glyph ? 34.f : 0.f;
    Label(t, "Text", RectLayout::At({shift, 0.f}, {size.x - 2.f * shift, size.y}), text, 50.f,
          textColor, engine::FontFace::TextBold)
        ->SetWrap(false);
    if (glyph) {
        const float textHalf = 0.5f * (static_cast<float>(text.size()) * 27.f);
        Icon(t, "Icon", RectLayout::At({shift - textHalf - 46.f, 0.f}, {70.f, 70.f}), glyph, 62.f,
             textColor);
    }
    return button;
}

struct Card {
    engine::GameObject* root = nullptr;
    Transform* card = nullptr;
    float height = 0.f;
};

// The popup's root (full screen, its own canvas, the open and close animations, the popup
// component) with a card of `height`: an icon badge on its top edge, a title and a body text.
template <class P>
Card MakeCard(Transform* parent, const std::string& name, float height, std::uint32_t glyph,
              Color accent, const std::string& title, const std::string& body, P*& popup) {
    Card c;
    c.height = height;
    engine::RectTransform* root = engine::UiBuilder::MakeRect(parent, name, RectLayout::Fill());
    c.root = &root->gameObject();
    auto* canvas = c.root->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(Korvo::Popup::BACKGROUND_ORDER);
    auto* animator = c.root->AddComponent<engine::Animator>();
    animator->AddState("Open",
                       engine::AnimationClip::Scale("Open", PopupTemplates::OPEN_SECONDS, {0, 0, 0},
                                                    {1, 1, 1}, engine::Ease::OutBack));
    animator->AddState(
        "Close", engine::AnimationClip::Scale("Close", PopupTemplates::CLOSE_SECONDS, {1, 1, 1},
                                              {0, 0, 0}, engine::Ease::InQuad));
    animator->SetDefaultState("Open");
    popup = c.root->AddComponent<P>();

    const Vector2 size{kCardWidth, height};
    engine::Image* shadow = engine::UiBuilder::MakeImage(
        &root->transform(), "Shadow", RectLayout::At({0.f, -14.f}, size + Vector2{16.f, 16.f}),
        {0.f, 0.f, 0.f, 0.22f}, UiStyle::Rounded(size + Vector2{16.f, 16.f}, 64.f));
    shadow->SetRaycastTarget(false);
    engine::Image* card =
        engine::UiBuilder::MakeImage(&root->transform(), "Card", RectLayout::At({0.f, 0.f}, size),
                                     kCardColor, UiStyle::Rounded(size, 56.f));
    c.card = &card->transform();
    c.root->AddComponent<CardFit>()->Wire({shadow->rectTransform(), card->rectTransform()}, size);

    const float top = height * 0.5f;
    engine::Image* badge =
        engine::UiBuilder::MakeImage(c.card, "Badge", RectLayout::At({0.f, top}, {kBadge, kBadge}),
                                     accent, engine::SpriteLibrary::Get("disc"));
    badge->SetRaycastTarget(false);
    Icon(&badge->transform(), "Icon", RectLayout::Fill(), glyph, 118.f, Color::White());
    Label(c.card, "Title", RectLayout::At({0.f, top - 170.f}, {kCardWidth - 120.f, 90.f}), title,
          66.f, kTitleColor, engine::FontFace::TextBold);
    if (!body.empty()) {
        Label(c.card, "Body", RectLayout::At({0.f, top - 300.f}, {kCardWidth - 140.f, 160.f}), body,
              44.f, kBodyColor);
    }
    return c;
}

// The round close button in the card's top-right corner.
engine::Button* CloseButton(const Card& c) {
    const Vector2 at{kCardWidth * 0.5f - 80.f, c.height * 0.5f - 80.f};
    engine::Button* button = engine::UiBuilder::MakeButton(
        c.card, "CloseButton", RectLayout::At(at, {100.f, 100.f}), "", kQuietButton);
    if (auto* face = button->GetComponent<engine::Image>())
        face->SetSprite(engine::SpriteLibrary::Get("disc"));
    Icon(&button->transform(), "Icon", RectLayout::Fill(), kIconClose, 60.f, kBodyColor);
    button->gameObject().AddComponent<engine::FocusCancel>();  // Escape closes the card
    return button;
}

// The bottom row: one wide button, or two side by side.
Vector2 BottomRow(const Card& c) {
    return {0.f, -c.height * 0.5f + 130.f};
}
constexpr Vector2 kWide{560.f, 130.f};
constexpr Vector2 kHalf{340.f, 130.f};

// A settings row: an icon, a label and a sliding switch bound to `changed`.
engine::Toggle* SwitchRow(Transform* card, const std::string& name, float y, std::uint32_t glyph,
                          const std::string& text, std::function<void(bool)> changed) {
    engine::RectTransform* row = engine::UiBuilder::MakeRect(
        card, name, RectLayout::At({0.f, y}, {kCardWidth - 120.f, 130.f}));
    Transform* t = &row->transform();
    engine::UiBuilder::MakeImage(t, "Fill", RectLayout::Fill(), {0.93f, 0.94f, 0.97f, 1.f},
                                 UiStyle::Rounded({kCardWidth - 120.f, 130.f}, 40.f))
        ->SetRaycastTarget(false);
    Icon(t, "Icon", RectLayout::At({-(kCardWidth - 120.f) * 0.5f + 75.f, 0.f}, {80.f, 80.f}), glyph,
         64.f, kBlue);
    Label(t, "Label", RectLayout::At({-40.f, 0.f}, {400.f, 100.f}), text, 48.f, kTitleColor,
          engine::FontFace::Text, engine::TextAnchor::MiddleLeft);

    const Vector2 size{170.f, 92.f};
    engine::RectTransform* box = engine::UiBuilder::MakeRect(
        t, "Switch", RectLayout::At({(kCardWidth - 120.f) * 0.5f - 125.f, 0.f}, size));
    auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
    // The grey track catches the pointer; the green one shows while the switch is on.
    engine::UiBuilder::MakeImage(&box->transform(), "Background", RectLayout::Fill(),
                                 {0.78f, 0.8f, 0.86f, 1.f}, UiStyle::Rounded(size, size.y * 0.5f));
    engine::Image* on = engine::UiBuilder::MakeImage(&box->transform(), "On", RectLayout::Fill(),
                                                     kGreen, UiStyle::Rounded(size, size.y * 0.5f));
    on->SetRaycastTarget(false);
    engine::Image* knob = engine::UiBuilder::MakeImage(
        &box->transform(), "Knob", RectLayout::At({0.f, 0.f}, {76.f, 76.f}), Color::White(),
        engine::SpriteLibrary::Get("disc"));
    knob->SetRaycastTarget(false);
    // The knob darkens while pressed, whichever side it is on.
    toggle->SetTargetGraphic(knob);
    toggle->SetGraphic(on);
    box->gameObject().AddComponent<SwitchView>()->Wire(toggle, knob->rectTransform(),
                                                       (size.x - size.y) * 0.5f);
    toggle->onValueChanged += std::move(changed);
    return toggle;
}

}  // namespace

engine::Prefab PopupTemplates::Setting() {
    return engine::Prefab([](Transform* parent) {
        SettingPopup* popup = nullptr;
        Card c =
            MakeCard(parent, "SettingPopup", 1280.f, kIconSettings, kBlue, "Settings", "", popup);
        engine::Ref<SettingPopup> p(popup);
        // Switching sound on answers with its own "Click"; switching it off silences it.
        popup->soundToggle =
            SwitchRow(c.card, "SoundRow", 300.f, kIconVolume, "Sound", [p](bool on) {
                if (p) p->ChangeSound(on);
            });
        popup->musicToggle =
            SwitchRow(c.card, "MusicRow", 145.f, kIconMusic, "Music", [p](bool on) {
                AudioManager::PlaySound("Click");
                if (p) p->ChangeMusic(on);
            });
        popup->vibrateToggle =
            SwitchRow(c.card, "VibrationRow", -10.f, kIconVibration, "Vibration", [p](bool on) {
                AudioManager::PlaySound("Click");
                if (p) p->ChangeVibrate(on);
            });
        // The ads consent answer, changed as easily as it was given.
        popup->consentToggle =
            SwitchRow(c.card, "ConsentRow", -165.f, kIconAds, "Personalised ads", [p](bool on) {
                AudioManager::PlaySound("Click");
                if (p) p->ChangeConsent(on);
            });
        engine::Button* policy = engine::UiBuilder::MakeButton(
            c.card, "PrivacyButton", RectLayout::At({0.f, -300.f}, {520.f, 80.f}), "Privacy policy",
            Color{1.f, 1.f, 1.f, 0.f});
        if (Transform* label = policy->transform().Find("Text")) {
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
                text->SetColor(kBlue);
                text->SetFontSize(44.f);
            }
        }
        policy->onClick += [p] {
            AudioManager::PlaySound("Click");
            if (p) p->OpenPrivacyPolicy();
        };
        PillButton(c.card, "RateButton", BottomRow(c), kWide, "Rate us", kGold, kTitleColor,
                   kIconStar)
            ->onClick += [p] {
            AudioManager::PlaySound("Click");
            if (p) p->RateAndReview();
        };
        CloseButton(c)->onClick += [p] {
            if (p) p->OnClickClose();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::DailyReward() {
    return engine::Prefab([](Transform* parent) {
        DailyRewardPopup* popup = nullptr;
        Card c = MakeCard(parent, "DailyRewardPopup", 680.f, kIconGift, kOrange, "Daily reward",
                          "Welcome back! 2 free hints have been added to your stock.", popup);
        engine::Ref<DailyRewardPopup> p(popup);
        Dismissing(PillButton(c.card, "OkButton", BottomRow(c), kWide, "Collect", kGreen,
                              Color::White(), kIconCheck))
            ->onClick += [p] {
            if (p) p->OnClickOk();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::NoInternet() {
    return engine::Prefab([](Transform* parent) {
        NoInternetPopup* popup = nullptr;
        Card c = MakeCard(parent, "NoInternetPopup", 680.f, kIconWifiOff, kRed, "No internet",
                          "The game plays offline; only ads and rewards need the network.", popup);
        engine::Ref<NoInternetPopup> p(popup);
        const Vector2 row = BottomRow(c);
        Dismissing(PillButton(c.card, "CloseButton", row + Vector2{-185.f, 0.f}, kHalf, "Close",
                              kQuietButton, kBodyColor))
            ->onClick += [p] {
            if (p) p->OnClickClose();
        };
        PillButton(c.card, "ReconnectButton", row + Vector2{185.f, 0.f}, kHalf, "Retry", kBlue,
                   Color::White(), kIconRefresh)
            ->onClick += [p] {
            if (p) p->OnClickReconnect();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::QuitChallenge() {
    return engine::Prefab([](Transform* parent) {
        QuitChallengePopup* popup = nullptr;
        Card c = MakeCard(parent, "QuitChallengePopup", 680.f, kIconExit, kRed, "Leave level?",
                          "Your stroke here will be lost.", popup);
        engine::Ref<QuitChallengePopup> p(popup);
        const Vector2 row = BottomRow(c);
        Dismissing(PillButton(c.card, "NoButton", row + Vector2{-185.f, 0.f}, kHalf, "Stay",
                              kQuietButton, kBodyColor))
            ->onClick += [p] {
            if (p) p->OnClickNo();
        };
        PillButton(c.card, "YesButton", row + Vector2{185.f, 0.f}, kHalf, "Leave", kRed,
                   Color::White())
            ->onClick += [p] {
            if (p) p->OnClickYes();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::SpecialLevel() {
    return engine::Prefab([](Transform* parent) {
        SpecialLevelPopup* popup = nullptr;
        Card c = MakeCard(parent, "SpecialLevelPopup", 680.f, kIconStar, kPurple, "Special level",
                          "A challenge figure is unlocked. Watch a video to play it.", popup);
        engine::Ref<SpecialLevelPopup> p(popup);
        const Vector2 row = BottomRow(c);
        Dismissing(PillButton(c.card, "NextButton", row + Vector2{-185.f, 0.f}, kHalf, "Skip",
                              kQuietButton, kBodyColor, kIconSkip))
            ->onClick += [p] {
            if (p) p->NextLevel();
        };
        popup->playButton = PillButton(c.card, "PlayButton", row + Vector2{185.f, 0.f}, kHalf,
                                       "Play", kPurple, Color::White(), kIconVideo);
        popup->playButton->onClick += [p] {
            if (p) p->PlaySpecialLevel();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::SpecialCompleted() {
    return engine::Prefab([](Transform* parent) {
        SpecialCompletedPopup* popup = nullptr;
        Card c = MakeCard(parent, "SpecialCompletedPopup", 680.f, kIconTrophy, kGold,
                          "Challenge solved!", "You drew the special figure!", popup);
        engine::Ref<SpecialCompletedPopup> p(popup);
        PillButton(c.card, "OkButton", BottomRow(c), kWide, "Continue", kGreen, Color::White(),
                   kIconCheck)
            ->onClick += [p] {
            if (p) p->OnClickOk();
        };
        return c.root;
    });
}

engine::Prefab PopupTemplates::Store() {
    return engine::Prefab([](Transform* parent) {
        StorePopup* popup = nullptr;
        Card c = MakeCard(parent, "StorePopup", 680.f, kIconBulb, kGold, "Free hints", "", popup);
        engine::Ref<StorePopup> p(popup);
        popup->balance =
            Label(c.card, "Body",
                  RectLayout::At({0.f, c.height * 0.5f - 265.f}, {kCardWidth - 140.f, 70.f}), "",
                  50.f, kTitleColor);
        Label(c.card, "Offer",
              RectLayout::At({0.f, c.height * 0.5f - 345.f}, {kCardWidth - 140.f, 70.f}),
              "Watch a short video for " + std::to_string(FREE_HINTS) + " more.", 42.f, kBodyColor);
        popup->videoButton = PillButton(c.card, "FreeHintsButton", BottomRow(c), kWide,
                                        "+" + std::to_string(FREE_HINTS) + " hints", kPurple,
                                        Color::White(), kIconVideo);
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
        Card c = MakeCard(parent, "ShopPopup", 1500.f, kIconPalette, kBlue, "Shop", "", popup);
        engine::Ref<ShopPopup> p(popup);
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
