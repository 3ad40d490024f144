#pragma once
// Free hints for a rewarded ad. The popup shows the balance as it changes, and its video button
// is greyed out while no video is ready (ads off, or the next one still loading).
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class StorePopup final : public Korvo::Popup {
  public:
    // The template the popup is cloned from: its card and the buttons bound to its handlers.
    static engine::Prefab Template();
    // Hints the video button gives.
    static constexpr int FREE_HINTS = 5;

    // Asks for the "FreeHints" rewarded ad; the reward adds `valueReward` hints.
    void OnClickFreeHints(int valueReward);
    void OnClickClose() { Close(); }

    engine::Ref<engine::Text> balance;
    // Pressable only while a rewarded video can be shown.
    engine::Ref<engine::Button> videoButton;

  protected:
    void Update() override;

  private:
    int shown_ = -1;
};

}  // namespace Korvo::Strakka
