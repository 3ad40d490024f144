#pragma once
#include "engine/core/Clock.h"

namespace engine {

// Measures elapsed real time on a Clock (the running engine's clock by default).
class Stopwatch final {
  public:
    Stopwatch();
    explicit Stopwatch(const Clock& clock) : clock_(&clock) {}

    static Stopwatch StartNew();
    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return running_; }
    double ElapsedSeconds() const;
    double ElapsedMilliseconds() const { return ElapsedSeconds() * 1000.0; }

  private:
    const Clock* clock_;
    double startedAt_ = 0.0;
    double accumulated_ = 0.0;
    bool running_ = false;
};

}  // namespace engine
