/*
 * Builds the consent sheet in code and passes the player's answer on to the ads. Create lays out
 * the card, binds the three buttons and marks the panel as shown. Yes and No both end in Answer,
 * which stores the choice, initialises the ads manager if there is one and hides the panel. The
 * privacy button only opens the policy's address and leaves the question open.
 */
#include "screens/ConsentPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetization/AdsManager.h"
#include "monetization/GameSettings.h"
#include "sdk/ServiceCard.h"

namespace Korvo::Strakka {

ConsentPanel* ConsentPanel::Create(::AdsManager* ads) {
    // Above the game's canvases and the banner, below the phone's own dialogs and the ads; low
    // enough to leave the whole board above it.
    engine::Canvas* layer = sdk::ServiceCard::MakeLayer("ConsentPanel", {}, false, 29500);
    engine::RectTransform* card =
        sdk::ServiceCard::MakeCard(layer, {1000.f, 600.f}, "Ads that suit you?", "", true);
    engine::Text* body = sdk::ServiceCard::AddText(
        card, "Body",
        "Strakka is free thanks to ads. May our ad partners use this device's data to pick the "
        "ads you see?",
        60.f, 38.f, {0.25f, 0.27f, 0.32f, 1.f});
    if (engine::RectTransform* rt = body->rectTransform()) rt->SetSizeDelta({-100.f, 150.f});
    engine::GameObject& go = layer->gameObject();
    auto* panel = go.AddComponent<ConsentPanel>();
    panel->_noBtn =
        sdk::ServiceCard::AddButton(card, "No", "No", -250.f, 400.f, {0.45f, 0.47f, 0.53f, 1.f});
    panel->_yesBtn =
        sdk::ServiceCard::AddButton(card, "Yes", "Yes", 250.f, 400.f, {0.2f, 0.5f, 0.95f, 1.f});
    // The fully transparent background makes this button look like a text link; the lines below
    // move it, resize it and recolour its label to match.
    panel->_policyBtn = sdk::ServiceCard::AddButton(card, "PrivacyPolicy", "Privacy policy", 0.f,
                                                    420.f, {0.f, 0.f, 0.f, 0.f});
    if (engine::RectTransform* rt = panel->_policyBtn->rectTransform()) {
        rt->SetAnchoredPosition({0.f, 212.f});
        rt->SetSizeDelta({420.f, 70.f});
    }
    // The label is looked up by its object name, so renaming \"Text\" in the service card would
    // leave it with its default colour and size.
    if (engine::Transform* label = panel->_policyBtn->transform().Find("Text")) {
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
            text->SetColor({0.2f, 0.45f, 0.9f, 1.f});
            text->SetFontSize(38.f);
        }
    }
    panel->_yesBtn->onClick += [panel] { panel->OnClickYes(); };
    panel->_noBtn->onClick += [panel] { panel->OnClickNo(); };
    panel->_policyBtn->onClick += [panel] { panel->OnClickPrivacy(); };
    // The privacy button follows the settings once the buttons exist.
    const GameSettings* settings = GameSettings::Default();
    // Missing settings hide the button as well.
    panel->_policyBtn->gameObject().SetActive(settings && settings->ConsentSetting().privatePolicy);
    // The panel is built already visible, without a call to Show, so its state must be set by
    // hand: Answer ignores clicks in any other state.
    panel->SetCurrentShowState(ShowState::Show);
    panel->ads_ = ads;
    return panel;
}

void ConsentPanel::Answer(bool yes) {
    if (CurrentShowState() != ShowState::Show) return;  // already answered
    // The answer is stored before Init runs, so the ads start with the choice already in place.
    AdsManager::SetConsentActive(yes);
    if (AdsManager* ads = ads_.get()) ads->Init();
    Hide(true, nullptr);
}

void ConsentPanel::OnClickYes() {
    Answer(true);
}
void ConsentPanel::OnClickNo() {
    Answer(false);
}

void ConsentPanel::OnClickPrivacy() {
    const GameSettings* settings = GameSettings::Default();
    if (settings) engine::UrlOpener::Open(settings->ConsentSetting().privatePolicyUrl);
}

}  // namespace Korvo::Strakka
