#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "puzzle/IBoardFeedback.h"

namespace Korvo {
class AudioManager;
}

// The game's board feedback: sounds through the game's audio manager (or, for a board built
// without one, from the clip library on the audio device), and a buzz only when the player has
// switched "Vibration" on.
class BoardFeedback final : public IBoardFeedback {
  public:
    BoardFeedback() = default;
    explicit BoardFeedback(Korvo::AudioManager* audio);
    void PlaySound(std::string_view name) override;
    void Vibrate() override;
    // An accepted segment's tap: much shorter than the completion's buzz.
    static constexpr int kLightMs = 12;
    void VibrateLight() override;

  private:
    engine::Ref<Korvo::AudioManager> audio_;
};
