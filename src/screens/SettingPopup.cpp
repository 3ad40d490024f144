/*
 * Builds the settings card and keeps its switches in step with the stored settings. Template lays
 * out four switch rows, the privacy link and the buttons, and binds them to the popup built in the
 * same call. Open loads the current values into the switches, and from then on each change goes
 * straight to the audio, preference or ads manager as it is made. A value changed elsewhere shows
 * up at the next Open.
 */
#include "screens/SettingPopup.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "framework/AudioManager.h"
#include "monetization/AdsManager.h"
#include "monetization/GameSettings.h"
#include "progress/GameManager.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"
#include "screens/PopupCard.h"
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
using engine::Vector2;
using Ui::Palette;

// A settings row: an icon, a label and a sliding switch bound to `changed`. Like a button, the
// switch plays "Click" on each change before `changed` runs, unless `sound` is silent.
engine::Toggle* SwitchRow(engine::Transform* card, const std::string& name, float y,
                          Ui::Glyph glyph, const std::string& text, Ui::Sound sound,
                          std::function<void(bool)> changed) {
    constexpr float kRowWidth = PopupCard::WIDTH - 120.f;
    engine::RectTransform* row =
        engine::UiBuilder::MakeRect(card, name, RectLayout::At({0.f, y}, {kRowWidth, 130.f}));
    engine::Transform* t = &row->transform();
    engine::UiBuilder::MakeImage(t, "Fill", RectLayout::Fill(), Palette::Row,
                                 Ui::Rounded::Rect({kRowWidth, 130.f}, 40.f))
        ->SetRaycastTarget(false);
    // The icon's centre is 75 units in from the row's left edge; at 80 wide, its own left side is
    // 35 in.
    Ui::Labels::Icon(t, "Icon", RectLayout::At({-kRowWidth * 0.5f + 75.f, 0.f}, {80.f, 80.f}),
                     glyph, 64.f, Palette::Blue);
    Ui::Labels::Text(
        t, "Label", RectLayout::At({-40.f, 0.f}, {400.f, 100.f}), text,
        {48.f, Palette::Title, engine::FontFace::Text, engine::TextAnchor::MiddleLeft});

    const Vector2 size{170.f, 92.f};
    // The centre is 125 units in from the row's right edge, so the 170 wide switch ends 40 units
    // short of it.
    engine::RectTransform* box = engine::UiBuilder::MakeRect(
        t, "Switch", RectLayout::At({kRowWidth * 0.5f - 125.f, 0.f}, size));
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
    // The travel is (170 - 92) / 2 = 39 units, the distance from the middle of the pill to the
    // centre of its round end. A 76 wide knob there keeps 8 units clear at the end, the same as
    // above and below it. Changing the switch's size moves the stops with it, but the knob's size
    // is set separately.
    box->gameObject().AddComponent<SwitchView>()->Wire(toggle, knob->rectTransform(),
                                                       (size.x - size.y) * 0.5f);
    if (sound == Ui::Sound::Click) toggle->onValueChanged += [](bool) { Ui::Buttons::PlayClick(); };
    toggle->onValueChanged += std::move(changed);
    return toggle;
}

}  // namespace

engine::Prefab SettingPopup::Template() {
    return engine::Prefab([](engine::Transform* parent) {
        SettingPopup* popup = nullptr;
        PopupCard c = PopupCard::Make(parent, "SettingPopup", 1280.f, Ui::Icons::Settings,
                                      Palette::Blue, "Settings", "", popup);
        // The handlers test this Ref, so a change or tap that arrives after the popup is gone is
        // ignored.
        engine::Ref<SettingPopup> p(popup);
        // Switching sound on answers with its own "Click"; switching it off silences it.
        popup->soundToggle = SwitchRow(c.card, "SoundRow", 300.f, Ui::Icons::Volume, "Sound",
                                       Ui::Sound::Silent, [p](bool on) {
                                           if (p) p->ChangeSound(on);
                                       });
        // Rows are 155 units apart and 130 high, which leaves a gap of 25. A fifth row would land
        // at -320 and run into the privacy link, which spans -340 to -260.
        popup->musicToggle = SwitchRow(c.card, "MusicRow", 145.f, Ui::Icons::Music, "Music",
                                       Ui::Sound::Click, [p](bool on) {
                                           if (p) p->ChangeMusic(on);
                                       });
        popup->vibrateToggle = SwitchRow(c.card, "VibrationRow", -10.f, Ui::Icons::Vibration,
                                         "Vibration", Ui::Sound::Click, [p](bool on) {
                                             if (p) p->ChangeVibrate(on);
                                         });
        // The ads consent answer, changed as easily as it was given.
        popup->consentToggle = SwitchRow(c.card, "ConsentRow", -165.f, Ui::Icons::Ads,
                                         "Personalised ads", Ui::Sound::Click, [p](bool on) {
                                             if (p) p->ChangeConsent(on);
                                         });
        // A link: blue text on no face.
        const RectLayout link = RectLayout::At({0.f, -300.f}, {520.f, 80.f});
        engine::Button* policy =
            Ui::Buttons::Make(c.card, "PrivacyButton", link, Color{1.f, 1.f, 1.f, 0.f}, nullptr);
        Ui::Labels::Text(&policy->transform(), "Text", RectLayout::Fill(), "Privacy policy",
                         {44.f, Palette::Blue});
        policy->onClick += [p] {
            if (p) p->OpenPrivacyPolicy();
        };
        Ui::Buttons::Labelled(c.card, "RateButton", c.BottomRow(), PopupCard::WIDE, "Rate us",
                              Palette::Gold, Palette::Title, &Ui::Icons::Star)
            ->onClick += [p] {
            if (p) p->RateAndReview();
        };
        c.CloseButton()->onClick += [p] {
            if (p) p->OnClickClose();
        };
        return c.root;
    });
}

// The switches are set without notifying because a notification would run the change handlers:
// opening the popup would play clicks, write the settings back and could record a consent answer
// the player never gave. A missing vibration key shows as off.
void SettingPopup::Open() {
    Popup::Open();
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(AudioManager::IsSoundEnable());
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(AudioManager::IsMusicEnable());
    if (vibrateToggle)
        vibrateToggle->SetIsOnWithoutNotify(PrefManager::GetBool(PrefKeys::Vibration, false));
    if (consentToggle) consentToggle->SetIsOnWithoutNotify(AdsManager::ConsentActive());
}

void SettingPopup::ChangeConsent(bool state) {
    // A repeated answer is skipped, but only once an answer exists. Before that, ConsentActive may
    // already equal the state, and the choice still has to be recorded as the player's.
    if (AdsManager::HaveSetupConsent() && AdsManager::ConsentActive() == state) return;
    AdsManager::SetConsentActive(state);
}

void SettingPopup::OpenPrivacyPolicy() {
    const GameSettings* settings = GameSettings::Default();
    // Without default settings there is no address to open, and the link does nothing.
    if (settings) engine::UrlOpener::Open(settings->ConsentSetting().privatePolicyUrl);
}

void SettingPopup::ChangeSound(bool state) {
    AudioManager::SetIsSoundEnable(state);
}

void SettingPopup::ChangeMusic(bool state) {
    AudioManager::SetIsMusicEnable(state);
}

// Writes the key that Open reads back and that the splash's loading bar sets to 1 on a new
// install.
void SettingPopup::ChangeVibrate(bool state) {
    PrefManager::SetBool(PrefKeys::Vibration, state);
}

// Only passes the request on; the popup is not closed here.
void SettingPopup::RateAndReview() {
    MyGame::GameManager::RateAndReview();
}

}  // namespace Korvo::Strakka
