#pragma once
// Easing curves for value tweens and clips: Evaluate maps linear progress t in [0, 1] to eased
// progress (0 at t = 0, 1 at t = 1; OutBack, OutElastic and Flash leave [0, 1] in between).
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutElastic,
    OutBounce,
    InSine,
    OutSine,
    InOutSine,
    // Flash: the value flashes between the start and the end. Progress runs in kFlashCount equal
    // legs, sweeping linearly start → end, end → start, start → end; the count is odd so the
    // tween rests on its end value (a bar animated with it fills, empties, fills and stays full).
    Flash,
};

inline constexpr int kFlashCount = 3;

// Eased progress for t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

}  // namespace engine
