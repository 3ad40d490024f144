#pragma once
// Shown when a special level is solved; its button goes on through the callback the game scene
// sets.
#include <functional>

#include "engine/core/Prefab.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class SpecialCompletedPopup final : public Korvo::Popup {
  public:
    // The template the popup is cloned from: its card and the buttons bound to its handlers.
    static engine::Prefab Template();

    // Invoked once by the button, then cleared.
    std::function<void()> NextLevel;

    void OnClickOk();
};

}  // namespace Korvo::Strakka
