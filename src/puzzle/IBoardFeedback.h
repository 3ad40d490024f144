#pragma once

#include <string_view>

// What the board gives the player besides pictures: its sounds ("Point" on every accepted move,
// "Complete" when the level is solved) and the buzz of a completion. The board is handed one;
// without one it stays silent and still.
class IBoardFeedback {
  public:
    virtual ~IBoardFeedback() = default;
    virtual void PlaySound(std::string_view name) = 0;
    // A completion's buzz; whether the device buzzes is the feedback's business (a setting).
    virtual void Vibrate() = 0;
};
