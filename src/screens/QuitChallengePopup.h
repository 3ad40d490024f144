#pragma once
// "Leave this level?": yes returns to the menu (after an interstitial while ads are on), no
// stays.
#include "engine/core/Prefab.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class QuitChallengePopup final : public Korvo::Popup {
  public:
    // The template the popup is cloned from: its card and the buttons bound to its handlers.
    static engine::Prefab Template();

    static constexpr const char* MENU_SCENE = "Menu";

    void OnClickYes();
    void OnClickNo();
};

}  // namespace Korvo::Strakka
