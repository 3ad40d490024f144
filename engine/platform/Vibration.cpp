/*
 * Counts vibration requests and remembers the last duration in a VibrationLog kept in the current
 * engine's services, so a current Engine is needed.
 */
#include "engine/platform/Vibration.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// What this engine's run asked the motor to do.
struct VibrationLog {
    int vibrations = 0;
    int lastMs = 0;
};
VibrationLog& State() {
    return Engine::Current().services().Get<VibrationLog>();
}
}  // namespace

void Vibration::Vibrate(int milliseconds) {
    ++State().vibrations;
    State().lastMs = milliseconds;
    Log::Info("Vibrate " + std::to_string(milliseconds) + " ms");
}

int Vibration::count() {
    return State().vibrations;
}
int Vibration::lastMilliseconds() {
    return State().lastMs;
}
// Assigning a default VibrationLog puts both the count and the last duration back to 0.
void Vibration::Reset() {
    State() = {};
}

}  // namespace engine
