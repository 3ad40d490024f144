/*
 * Plays a drag as touch events with one engine frame after each. position_ carries the last point
 * between calls, so Down comes before MoveTo and Up.
 */
#include "tests/support/Finger.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

void Finger::Down(engine::Vector2 world) {
    position_ = world;
    h_.TouchDownWorld(world);
    h_.Step();
}

void Finger::MoveTo(engine::Vector2 world, float step) {
    const engine::Vector2 from = position_;
    const float length = engine::Vector2::Distance(from, world);
    // A move of 0.3 with step 0.12 takes ceil(2.5) = 3 frames; a zero-length move still takes one.
    const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 1; i <= n; ++i) {
        position_ =
            engine::Vector2::Lerp(from, world, static_cast<float>(i) / static_cast<float>(n));
        h_.TouchMoveWorld(position_);
        h_.Step();
    }
}

void Finger::Up() {
    h_.TouchUpWorld(position_);
    h_.Step();
}

}  // namespace testing_support
