#pragma once
// SIGTERM and SIGINT ask the game to quit at the end of the frame, so that it leaves the way a
// closed window does: the quit callbacks run and the preference store is checkpointed and closed.
// A second signal while the first waits ends the process at once (the store's write-ahead log
// still holds every committed change).
namespace strakka_app {

class StopSignals final {
  public:
    // Installs the handlers for the object's life; the previous ones come back afterwards.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once a signal arrived; its number is Signal().
    static bool Raised();
    static int Signal();
};

}  // namespace strakka_app
