#pragma once

#include <string_view>

// What the board gives the player besides pictures: its sounds ("Point" on every accepted move,
// "Refused" on a refused one, "Hint" for a hint, "Complete" when the level is solved), a light
// tap of vibration on each accepted segment and the buzz of a completion. The board is handed one;
// without one it stays silent and still.
class IBoardFeedback {
  public:
    virtual ~IBoardFeedback() = default;
    virtual void PlaySound(std::string_view name) = 0;
    // A completion's buzz; whether the device buzzes is the feedback's business (a setting).
    virtual void Vibrate() = 0;
    // A light tap for an accepted segment (nothing by default).
    virtual void VibrateLight() {}
};
