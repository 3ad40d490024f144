#pragma once
// The player's switches (sound, music, vibration) and the way to the store's review page. The
// switches show the stored values when the popup opens and store each change at once.
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class SettingPopup final : public Korvo::Popup {
  public:
    void Open() override;

    void ChangeSound(bool state);
    void ChangeMusic(bool state);
    void ChangeVibrate(bool state);
    void RateAndReview();
    void OnClickClose() { ClickAndClose(); }

    // The switches of the template, set to the stored values on opening.
    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> vibrateToggle;
};

}  // namespace Korvo::Strakka
