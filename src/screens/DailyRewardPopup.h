#pragma once
// Tells the player the day's hints were added (they are granted when the popup opens).
#include "engine/core/Prefab.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class DailyRewardPopup final : public Korvo::Popup {
  public:
    // The template the popup is cloned from: its card and the buttons bound to its handlers.
    static engine::Prefab Template();

    void OnClickOk() { Close(); }
};

}  // namespace Korvo::Strakka
