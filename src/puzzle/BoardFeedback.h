#pragma once

#include <string_view>

#include "puzzle/IBoardFeedback.h"

// The game's board feedback: sounds from the clip library on the audio device, and a buzz only
// when the player has switched "Vibration" on.
class BoardFeedback final : public IBoardFeedback {
  public:
    void PlaySound(std::string_view name) override;
    void Vibrate() override;
    // An accepted segment's tap: much shorter than the completion's buzz.
    static constexpr int kLightMs = 12;
    void VibrateLight() override;
};
