#pragma once
// The player's switches (sound, music, vibration, the ads consent answer), the privacy policy
// and the way to the store's review page. The
// switches show the stored values when the popup opens and store each change at once.
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class SettingPopup final : public Korvo::Popup {
  public:
    // The template the popup is cloned from: its card and the buttons bound to its handlers.
    static engine::Prefab Template();

    void Open() override;

    void ChangeSound(bool state);
    void ChangeMusic(bool state);
    void ChangeVibrate(bool state);
    // Stores the new consent answer under "ConsentActive" (only a real change is written).
    void ChangeConsent(bool state);
    // Opens the privacy policy's address from the game settings.
    void OpenPrivacyPolicy();
    void RateAndReview();
    void OnClickClose() { Close(); }

    // The switches of the template, set to the stored values on opening.
    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> vibrateToggle;
    engine::Ref<engine::Toggle> consentToggle;
};

}  // namespace Korvo::Strakka
