#include "framework/Vibration.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Vibration.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

namespace Korvo {
namespace {

bool Allowed() {
    return PrefManager::GetInt(PrefKeys::Vibration, 0) == 1;
}

int ClampMs(std::int64_t ms) {
    return static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void Vibration::Vibrate() {
    if (Allowed()) engine::Vibration::Vibrate();
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    if (Allowed()) engine::Vibration::Vibrate(ClampMs(milliseconds));
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int /*repeat*/) {
    if (!Allowed()) return;
    // A pattern alternates pauses and pulses, starting with a pause; the desktop's one-shot
    // vibrates for the pulses' total. It cannot repeat.
    std::int64_t on = 0;
    for (std::size_t i = 1; i < pattern.size(); i += 2) on += std::max<std::int64_t>(0, pattern[i]);
    if (on > 0) engine::Vibration::Vibrate(ClampMs(on));
}

void Vibration::Cancel() {
    // A one-shot on the desktop has nothing left to cancel.
}

}  // namespace Korvo
