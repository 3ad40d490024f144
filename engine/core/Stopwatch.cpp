/*
 * Adds up clock time over start/stop runs: Start() notes a reading, Stop() adds the difference to
 * a total, and ElapsedSeconds() includes the run still open.
 */
#include "engine/core/Stopwatch.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Chosen once, at construction. The stopwatch keeps the pointer, so an engine's clock must outlive
// it.
const Clock& DefaultClock() {
    static SystemClock system;
    if (Engine* e = Engine::TryCurrent()) return e->clock();
    return system;
}
}  // namespace

Stopwatch::Stopwatch() : clock_(&DefaultClock()) {}

Stopwatch Stopwatch::StartNew() {
    Stopwatch s;
    s.Start();
    return s;
}

void Stopwatch::Start() {
    if (running_) return;
    startedAt_ = clock_->Monotonic();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += clock_->Monotonic() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    accumulated_ = 0.0;
    running_ = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

double Stopwatch::ElapsedSeconds() const {
    return accumulated_ + (running_ ? clock_->Monotonic() - startedAt_ : 0.0);
}

}  // namespace engine
