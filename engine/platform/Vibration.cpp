#include "engine/platform/Vibration.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
int vibrations = 0;
int lastMs = 0;
}  // namespace

void Vibration::Vibrate(int milliseconds) {
    ++vibrations;
    lastMs = milliseconds;
    Log::Info("Vibrate " + std::to_string(milliseconds) + " ms");
}

int Vibration::count() { return vibrations; }
int Vibration::lastMilliseconds() { return lastMs; }
void Vibration::Reset() { vibrations = lastMs = 0; }

}  // namespace engine
