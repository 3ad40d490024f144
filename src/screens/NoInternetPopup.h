#pragma once
// Asks the player to reconnect. Reconnect lets the connection watch ask again (at once, if the
// device is still offline); close keeps it quiet for the rest of the run.
#include "framework/SceneContext.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class NoInternetPopup final : public Korvo::Popup {
  public:
    // Scene wiring: the collaborators the scene hands over.
    void SetContext(const SceneContext& context) { context_ = context; }
    void OnClickReconnect();
    void OnClickClose() { Close(); }

  private:
    SceneContext context_;
};

}  // namespace Korvo::Strakka
