#include "screens/SettingPopup.h"

#include "engine/platform/UrlOpener.h"
#include "framework/AudioManager.h"
#include "monetization/AdsManager.h"
#include "monetization/GameSettings.h"
#include "progress/GameManager.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

namespace Korvo::Strakka {

void SettingPopup::Open() {
    Popup::Open();
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(AudioManager::IsSoundEnable());
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(AudioManager::IsMusicEnable());
    if (vibrateToggle)
        vibrateToggle->SetIsOnWithoutNotify(PrefManager::GetBool(PrefKeys::Vibration, false));
    if (consentToggle) consentToggle->SetIsOnWithoutNotify(AdsManager::ConsentActive());
}

void SettingPopup::ChangeConsent(bool state) {
    if (AdsManager::HaveSetupConsent() && AdsManager::ConsentActive() == state) return;
    AdsManager::SetConsentActive(state);
}

void SettingPopup::OpenPrivacyPolicy() {
    const GameSettings* settings = GameSettings::Default();
    if (settings) engine::UrlOpener::Open(settings->ConsentSetting().privatePolicyUrl);
}

void SettingPopup::ChangeSound(bool state) {
    AudioManager::SetIsSoundEnable(state);
}

void SettingPopup::ChangeMusic(bool state) {
    AudioManager::SetIsMusicEnable(state);
}

void SettingPopup::ChangeVibrate(bool state) {
    PrefManager::SetBool(PrefKeys::Vibration, state);
}

void SettingPopup::RateAndReview() {
    MyGame::GameManager::RateAndReview();
}

}  // namespace Korvo::Strakka
