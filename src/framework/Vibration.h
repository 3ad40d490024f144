#pragma once
// The bridge to the phone's vibrator, guarded by the player's "Vibration" setting. On the desktop
// the platform's vibration (a logged one-shot) stands in for the vibrator service.
#include <cstdint>
#include <vector>

namespace Korvo {

class Vibration final {
  public:
    Vibration() = delete;

    // Each vibrates only when "Vibration" reads 1 (default 0).
    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static bool HasVibrator() { return isAndroid(); }
    static void Cancel();
    // Whether the game runs on a phone; the desktop build answers false.
    static bool isAndroid() { return false; }
};

}  // namespace Korvo
