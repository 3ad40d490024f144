/*
 * Turns linear time into eased progress, one formula per curve. Evaluate clamps t first, so the
 * formulas and the two helpers for the longer curves work on 0 to 1 only. No state is kept: a
 * result depends on the arguments alone.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of a "back" curve: about 10 % past the end.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1. As n equals d * d, the second, lowest (0.75) at t = 1.5 / d, has
// risen by 0.25 to 1 at 0.5 / d to either side. Changing one constant alone makes the curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Flash(float t) {
    const float x = t * static_cast<float>(kFlashCount);
    // t = 0.4 gives x = 1.2, leg 1 and f = 0.2, so 0.8 on the way back. At t = 1 the cap keeps leg
    // 2, with f = 1.
    const int leg = std::min(static_cast<int>(x), kFlashCount - 1);
    const float f = x - static_cast<float>(leg);
    return leg % 2 == 0 ? f : 1.f - f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + u * u * ((kBack + 1.f) * u + kBack);
        }
        case Ease::OutElastic: {
            // At t = 1 the formula gives about 1.0005; returning t makes the end exact.
            if (t <= 0.f || t >= 1.f) return t;
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) +
                   1.f;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return 0.5f * (1.f - std::cos(t * kPi));
        case Ease::Flash:
            return Flash(t);
    }
    return t;
}

}  // namespace engine
