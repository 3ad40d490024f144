#pragma once
// --now: the local clock starts at a given date-time and then moves on with the frames (each
// frame adds its delta), so a day can be skipped without waiting one. Its monotonic time is the
// system's; in runs of fixed frame deltas an engine::FrameClock over it makes that game time.
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace strakka_app {

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space may replace the T); on a
// malformed value, nullopt and `error` says what is wrong.
std::optional<engine::DateTime> ParseLocalTime(const std::string& text, std::string& error);

class StartClock final : public engine::Clock {
  public:
    explicit StartClock(engine::DateTime start) : start_(start) {}
    double Monotonic() const override { return system_.Monotonic(); }
    engine::DateTime LocalNow() const override { return start_.AddSeconds(elapsed_); }
    engine::DateTime UtcNow() const override;
    void Sleep(double seconds) override { system_.Sleep(seconds); }
    void SpinUntil(double monotonic) override { system_.SpinUntil(monotonic); }
    // Called before every frame with the frame's delta.
    void Advance(double seconds) { elapsed_ += seconds; }

  private:
    engine::SystemClock system_;
    engine::DateTime start_;
    double elapsed_ = 0.0;
};

}  // namespace strakka_app
