/*
 * Small float helpers for clamping, interpolation, stepping, rounding and tolerant comparison.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;

constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
constexpr float Lerp(float a, float b, float t) {
    // t is held to 0..1, so the result stays between a and b: Lerp(10, 20, 1.5) gives 20, where
    // LerpUnclamped gives 25.
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself prevents overshoot: from 9 towards 10 with a step of 3 gives 10, not
    // 12.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Rounds half to even, as the game's grid and counters expect (0.5 -> 0, 1.5 -> 2).
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
inline bool Approximately(float a, float b) {
    // The tolerance is relative for large values and at least 1e-6 near zero: around 1000 it is
    // about 0.001.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace engine::Mathf
