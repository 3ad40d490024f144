#pragma once
// Shown when a special level is solved; its button goes on through the callback the game scene
// sets.
#include <functional>

#include "screens/Popup.h"

namespace Korvo::Strakka {

class SpecialCompletedPopup final : public Korvo::Popup {
  public:
    // Invoked once by the button, then cleared.
    std::function<void()> NextLevel;

    void OnClickOk();
};

}  // namespace Korvo::Strakka
