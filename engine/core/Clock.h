#pragma once
// Where time comes from. The engine reads the real time and the local wall clock only through a
// Clock, so tests replace it with a ManualClock and never sleep.
#include <memory>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds on a monotonic clock (arbitrary origin).
    virtual double Monotonic() const = 0;
    virtual DateTime LocalNow() const = 0;
    virtual DateTime UtcNow() const = 0;
    // Blocks the calling thread (a manual clock just advances).
    virtual void Sleep(double seconds) = 0;
    // Busy-waits until Monotonic() reaches `monotonic` (frame pacing needs the precision of a
    // spin after a coarse sleep; a manual clock jumps there).
    virtual void SpinUntil(double monotonic) {
        while (Monotonic() < monotonic) {
        }
    }
};

class SystemClock final : public Clock {
  public:
    double Monotonic() const override;
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;
    void Sleep(double seconds) override;
};

// Game time as the engine's clock, for runs whose frames each advance a fixed delta (headless,
// --fixed-dt): its monotonic time moves only with the frames (Advance before each), so the
// stopwatches and real-time waits agree with everything else the frames drive however fast they
// run. The local and UTC time come from the clock it is made over.
class FrameClock final : public Clock {
  public:
    explicit FrameClock(std::shared_ptr<Clock> base) : base_(std::move(base)) {}

    double Monotonic() const override { return elapsed_; }
    DateTime LocalNow() const override { return base_->LocalNow(); }
    DateTime UtcNow() const override { return base_->UtcNow(); }
    // Sleeps for real; the frames alone move this clock.
    void Sleep(double seconds) override { base_->Sleep(seconds); }
    // Waiting cannot bring a time that only the frames bring: return at once.
    void SpinUntil(double) override {}

    void Advance(double seconds) { elapsed_ += seconds; }

  private:
    std::shared_ptr<Clock> base_;
    double elapsed_ = 0.0;
};

// A clock that moves only when told to: Advance, Sleep or SetLocalNow.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(DateTime localNow = DateTime(2026, 1, 1, 12, 0, 0),
                         double utcOffsetHours = 0)
        : local_(localNow), utcOffsetSeconds_(utcOffsetHours * 3600.0) {}

    double Monotonic() const override { return monotonic_; }
    DateTime LocalNow() const override { return local_; }
    DateTime UtcNow() const override { return local_.AddSeconds(-utcOffsetSeconds_); }
    void Sleep(double seconds) override { Advance(seconds); }
    void SpinUntil(double monotonic) override {
        if (monotonic > monotonic_) Advance(monotonic - monotonic_);
    }

    void Advance(double seconds) {
        monotonic_ += seconds;
        local_ = local_.AddSeconds(seconds);
    }
    void SetLocalNow(DateTime now) { local_ = now; }

  private:
    double monotonic_ = 0.0;
    DateTime local_;
    double utcOffsetSeconds_;
};

}  // namespace engine
