/*
 * Scales its object along a cosine wave for a set number of breaths.
 */
#include "screens/TilePulse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Korvo::Strakka::Menu {

void TilePulse::Update() {
    if (resting()) return;
    phase_ += engine::Time::deltaTime() / period;
    if (phase_ >= 1.f) {
        ++done_;
        // The fraction left over carries into the next breath to keep the rhythm even; after the
        // last breath, phase 0 brings the scale back to exactly 1.
        phase_ = resting() ? 0.f : std::fmod(phase_, 1.f);
    }
    // With amplitude 0.08, phase 0 gives 1, phase 0.25 gives 1.04 and phase 0.5 gives the peak of
    // 1.08.
    const float s = 1.f + amplitude * 0.5f * (1.f - std::cos(phase_ * 6.2831853f));
    transform().SetLocalScale({s, s, 1.f});
}

void TilePulse::OnDisable() {
    transform().SetLocalScale({1.f, 1.f, 1.f});
}

}  // namespace Korvo::Strakka::Menu
