// Which points a finger's path reaches between two frames, on touch circles alone: no scene.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/StrokeInput.h"

namespace {

using Ints = std::vector<int>;
using engine::Vector2;
using Target = StrokeInput::Target;

// Points 0..3 in a row one unit apart, and 4..7 in a row above them, touch radius 0.4.
std::vector<Target> TwoRows() {
    std::vector<Target> targets;
    for (int i = 0; i < 4; ++i) targets.push_back({i, {static_cast<float>(i), 0.f}, 0.4f});
    for (int i = 0; i < 4; ++i) targets.push_back({4 + i, {static_cast<float>(i), 1.f}, 0.4f});
    return targets;
}

Ints Crossed(const std::vector<Target>& targets, Vector2 from, Vector2 to) {
    Ints out;
    StrokeInput::Crossed(targets, from, to, out);
    return out;
}

TEST(StrokeInputTest, ASwipeReachesThePointsItCrossesInOrderThenThePointUnderIt) {
    const std::vector<Target> targets = TwoRows();
    struct Case {
        const char* name;
        Vector2 from, to;
        Ints crossed;
        int under;
    };
    const Case cases[] = {
        {"along the row, over two points", {0.f, 0.f}, {3.f, 0.f}, {1, 2}, 3},
        {"back along the row", {3.f, 0.f}, {0.f, 0.f}, {2, 1}, 0},
        {"ending between two points", {0.f, 0.f}, {2.5f, 0.f}, {1, 2}, -1},
        {"starting between two points", {0.5f, 0.f}, {3.f, 0.f}, {1, 2}, 3},
        {"a diagonal across both rows", {0.f, 0.f}, {3.f, 1.f}, {1, 6}, 7},
        {"a zigzag's leg from row to row", {0.f, 1.f}, {3.f, 0.f}, {5, 2}, 3},
        {"short of the next point", {0.f, 0.f}, {0.55f, 0.f}, {}, -1},
        {"held still", {1.f, 0.f}, {1.f, 0.f}, {}, 1},
        {"from below the row up over a point", {1.f, -2.f}, {1.f, 0.5f}, {1}, -1},
        {"up the column over a point", {1.f, -1.f}, {1.f, 2.f}, {1, 5}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Crossed(targets, c.from, c.to), c.crossed);
        EXPECT_EQ(StrokeInput::Under(targets, c.to), c.under);
    }
}

TEST(StrokeInputTest, AGrazeCountsOnlyInsideTheTouchCircle) {
    const std::vector<Target> targets = TwoRows();
    // Passing point 1 (at 1,0) at a height just inside and just outside its radius of 0.4.
    EXPECT_EQ(Crossed(targets, {0.f, 0.39f}, {2.f, 0.39f}), (Ints{1}));
    EXPECT_EQ(Crossed(targets, {0.f, 0.41f}, {2.f, 0.41f}), (Ints{}));
    // Past the radius of both rows at once, halfway between them: neither is reached.
    EXPECT_EQ(Crossed(targets, {-1.f, 0.5f}, {4.f, 0.5f}), (Ints{}));
    // A path through the very edge of point 2's circle still reaches it.
    EXPECT_EQ(Crossed(targets, {1.61f, -1.f}, {1.61f, 0.5f}), (Ints{2}));
}

TEST(StrokeInputTest, ThePathEndsAreNotCrossedAndTheNearestCircleIsUnderTheFinger) {
    // Two touch circles that overlap: the finger is on the one whose centre is nearer, the
    // earlier one on a tie, and a circle holding the start was reached before.
    const std::vector<Target> targets{{0, {0.f, 0.f}, 0.6f}, {1, {1.f, 0.f}, 0.6f}};
    EXPECT_EQ(StrokeInput::Under(targets, {0.45f, 0.f}), 0);
    EXPECT_EQ(StrokeInput::Under(targets, {0.55f, 0.f}), 1);
    EXPECT_EQ(StrokeInput::Under(targets, {0.5f, 0.f}), 0);
    EXPECT_EQ(Crossed(targets, {0.f, 0.f}, {1.f, 0.f}), (Ints{}));
    EXPECT_EQ(Crossed(targets, {-1.f, 0.f}, {1.f, 0.f}), (Ints{0}));
    // Circles the path enters at the same place keep the order they were given in.
    const std::vector<Target> same{{5, {1.f, 0.f}, 0.4f}, {3, {1.f, 0.f}, 0.4f}};
    EXPECT_EQ(Crossed(same, {0.f, 0.f}, {2.f, 0.f}), (Ints{5, 3}));
    // What is crossed is appended after what the caller holds.
    Ints out{9};
    StrokeInput::Crossed(TwoRows(), {0.f, 0.f}, {3.f, 0.f}, out);
    EXPECT_EQ(out, (Ints{9, 1, 2}));
}

}  // namespace
