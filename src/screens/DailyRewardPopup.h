#pragma once
// Tells the player the day's hints were added (they are granted when the popup opens).
#include "screens/Popup.h"

namespace Korvo::Strakka {

class DailyRewardPopup final : public Korvo::Popup {
  public:
    void OnClickOk() { Close(); }
};

}  // namespace Korvo::Strakka
