#pragma once

#include <span>
#include <vector>

#include "engine/core/Vector2.h"

// Which of the board's points a finger reached between two samples of its position: a pure
// function of the points' touch circles and the two samples, so a swipe is worked out without a
// scene, a camera or a physics query.
//
// Between two frames a fast finger can pass over a point it never rests on. Every point whose
// circle the straight path from the previous sample to this one enters counts as crossed, in the
// order the path enters them; the point under this sample comes after them. A circle that holds
// either sample is not crossed: the one under the previous sample was reached last frame, the one
// under this sample is the point under the finger.
class StrokeInput final {
  public:
    // One point's touch circle, in world units.
    struct Target {
        int point = -1;
        engine::Vector2 centre;
        float radius = 0.f;

        bool Holds(engine::Vector2 p) const {
            return (p - centre).SqrMagnitude() <= radius * radius;
        }
    };

    StrokeInput() = delete;

    // Appends to `out` the points crossed on the way from `from` to `to`, in crossing order
    // (targets the path enters at the same place keep their order in `targets`).
    static void Crossed(std::span<const Target> targets, engine::Vector2 from, engine::Vector2 to,
                        std::vector<int>& out);
    // The point under `at`: of the circles holding it, the one whose centre is nearest (the
    // earlier one among equals); -1 when none holds it.
    static int Under(std::span<const Target> targets, engine::Vector2 at);
};
