#pragma once
// "Leave this level?": yes returns to the menu (after an interstitial while ads are on), no
// stays.
#include "screens/Popup.h"

namespace Korvo::Strakka {

class QuitChallengePopup final : public Korvo::Popup {
  public:
    static constexpr const char* MENU_SCENE = "Menu";

    void OnClickYes();
    void OnClickNo();
};

}  // namespace Korvo::Strakka
