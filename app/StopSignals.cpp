/*
 * Turns the first SIGTERM or SIGINT into a flag for polling. The previous handlers are saved at
 * file level, so only one StopSignals should live at a time.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace strakka_app {
namespace {

volatile std::sig_atomic_t raised = 0;
struct sigaction previousTerm {};
struct sigaction previousInt {};

extern "C" void OnStopSignal(int signal) {
    if (raised != 0) {
        // Asked twice: the player means it.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its handler runs, so the default action strikes on return.
        std::raise(signal);
        return;
    }
    raised = signal;
}

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so an early signal is not lost.
    raised = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

bool StopSignals::Raised() {
    return raised != 0;
}

int StopSignals::Signal() {
    return raised;
}

}  // namespace strakka_app
