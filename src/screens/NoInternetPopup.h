#pragma once
// Asks the player to reconnect. Reconnect lets the connection watch ask again (at once, if the
// device is still offline); close keeps it quiet for the rest of the run.
#include "screens/Popup.h"

namespace Korvo::Strakka {

class NoInternetPopup final : public Korvo::Popup {
  public:
    void OnClickReconnect();
    void OnClickClose() { Close(); }
};

}  // namespace Korvo::Strakka
