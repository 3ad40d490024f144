#pragma once
// Asks the player to reconnect. Reconnect lets the connection watch ask again (at once, if the
// device is still offline); close keeps it quiet for the rest of the run.
#include "engine/core/Prefab.h"
#include "framework/SceneContext.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class NoInternetPopup final : public Korvo::Popup {
  public:
    // The template the popup is cloned from: its card and the buttons bound to its handlers.
    static engine::Prefab Template();

    // Scene wiring: the collaborators the scene hands over.
    void SetContext(const SceneContext& context) { context_ = context; }
    void OnClickReconnect();
    void OnClickClose() { Close(); }

  private:
    SceneContext context_;
};

}  // namespace Korvo::Strakka
