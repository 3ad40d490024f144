#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

using Ints = std::vector<int>;

class SwipeTest : public PuzzleTest {
  protected:
    // True when the stroke is a walk along segments of the figure, none used twice.
    ::testing::AssertionResult StrokeIsAWalk() const {
        const auto& stroke = board->CurrentLinePoints();
        const auto& line = board->Level().Line();
        std::vector<int> used(line.size(), 0);
        for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
            Piece* a = stroke[i].get();
            Piece* b = stroke[i + 1].get();
            bool found = false;
            for (std::size_t k = 0; k + 1 < line.size(); ++k) {
                Piece* p = board->PieceOfEntry(static_cast<int>(k));
                Piece* q = board->PieceOfEntry(static_cast<int>(k) + 1);
                if ((p == a && q == b) || (p == b && q == a)) {
                    if (++used[k] > 1) {
                        return ::testing::AssertionFailure() << "segment " << k << " drawn twice";
                    }
                    found = true;
                    break;
                }
            }
            if (!found) return ::testing::AssertionFailure() << "step " << i << " is no segment";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SwipeTest, AFastSwipeDrawsThePointsItCrossedInOrder) {
    Load(Row());
    Down(PointWorld(0));
    // One frame from the first point to the last, over points 1 and 2.
    h.TouchMoveWorld(PointWorld(3));
    h.Step();
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2, 3}));
    EXPECT_EQ(results, 1);
}

TEST_F(SwipeTest, ASwipeEndingBetweenPointsKeepsWhatItCrossed) {
    Load(Row());
    Down(PointWorld(0));
    const engine::Vector2 between = (PointWorld(2) + PointWorld(3)) * 0.5f;
    h.TouchMoveWorld(between);
    h.Step();
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
    // Crossed pieces go through the same rule: swiping back over 1 towards 0 is refused at 1.
    h.TouchMoveWorld(PointWorld(0));
    h.Step();
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
}

TEST_F(SwipeTest, ASwipePastAPointNotJoinedToTheEndDoesNotDrawIt) {
    Load(Square());
    DragPoints({0, 1});
    // From 1 straight across the board past 3 (1-3 is no segment) and on to nothing.
    Down(PointWorld(1));
    h.TouchMoveWorld(PointWorld(3) + (PointWorld(3) - PointWorld(1)) * 0.3f);
    h.Step();
    Up();
    EXPECT_EQ(Stroke(), (Ints{0, 1}));
}

TEST_F(SwipeTest, ATouchStormNeverBreaksTheStroke) {
    std::mt19937 rng(20261222);
    std::uniform_real_distribution<float> x(-3.6f, 3.6f), y(-2.4f, 5.0f);
    std::uniform_int_distribution<int> action(0, 99);
    for (const Level& level : {Bowtie(), Snake(), Square()}) {
        Load(level);
        bool down[3] = {false, false, false};
        std::size_t longest = 0;
        for (int frame = 0; frame < 1500; ++frame) {
            const int a = action(rng);
            const int finger = a % 3;
            const engine::Vector2 p{x(rng), y(rng)};
            if (a < 50) {
                down[finger] ? h.TouchMoveWorld(p, finger) : h.TouchDownWorld(p, finger);
                down[finger] = true;
            } else if (a < 62 && down[finger]) {
                h.TouchUpWorld(p, finger);
                down[finger] = false;
            } else if (a < 66) {
                board->Undo();
            } else if (a < 68) {
                board->ShowHints();
            } else if (a == 68) {
                board->Setup(level);
            }
            h.Step();
            ASSERT_TRUE(StrokeIsAWalk()) << "frame " << frame << " action " << a << " stroke "
                                         << ::testing::PrintToString(Stroke());
            longest = std::max(longest, board->CurrentLinePoints().size());
        }
        for (int f = 0; f < 3; ++f) {
            if (down[f]) h.TouchUpWorld({0, 0}, f);
        }
        h.Step();
        // The storm did draw: the check above saw real strokes, not only empty ones.
        EXPECT_GE(longest, 3u);
    }
}

TEST_F(SwipeTest, ASwipeKnocksThePointsItCrossesThatRefuseAsASlowDragDoes) {
    // Back from the stroke's end over 1 (its segment is drawn) and past 0 (not joined to 2):
    // both refuse and knock once each, whether the finger takes one frame or many.
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "one frame" : "frame by frame");
        Load(Row());
        DragPoints({0, 1, 2});
        sounds.clear();
        Down(PointWorld(2));
        const engine::Vector2 past0 = PointWorld(0) + (PointWorld(0) - PointWorld(1)) * 0.5f;
        if (fast) {
            h.TouchMoveWorld(past0);
            h.Step();
            EXPECT_TRUE(board->PieceOfPoint(1)->Shaking());
            EXPECT_TRUE(board->PieceOfPoint(0)->Shaking());
            h.TouchUpWorld(past0);
            h.Step();
        } else {
            MoveTo(past0);
            Up();
        }
        EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
        EXPECT_EQ(sounds, (std::vector<std::string>{"Refused", "Refused"}));
    }
}

TEST_F(SwipeTest, AFingerThatMovesAndLiftsInOneFrameMakesThatMoveOnce) {
    Load(Row());
    DragPoints({0, 1});
    sounds.clear();
    // A new touch beside the board's points, lifted on point 2 in the next frame: 1-2 is drawn,
    // with one "Point".
    const engine::Vector2 beside = PointWorld(2) + engine::Vector2{0.f, 1.2f};
    Down(beside);
    h.TouchUpWorld(PointWorld(2));
    h.Step();
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"Point"}));
    // The same onto point 0, which is not joined to the end: refused with a knock, and a lone
    // lifted finger starts no stroke on an empty board either.
    sounds.clear();
    Down(PointWorld(0) + engine::Vector2{0.f, 1.2f});
    h.TouchUpWorld(PointWorld(0));
    h.Step();
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
    EXPECT_TRUE(board->PieceOfPoint(0)->Shaking());
    EXPECT_EQ(sounds, (std::vector<std::string>{"Refused"}));
    Load(Row());
    Down(PointWorld(3) + engine::Vector2{0.f, 1.2f});
    h.TouchUpWorld(PointWorld(3));
    h.Step();
    EXPECT_TRUE(Stroke().empty());
}

}  // namespace
}  // namespace puzzle_test
