/*
 * Presses for hints on a built board and checks the numbers, lines, stroke and hand that result.
 * Each test loads a figure and calls ShowHints, in some cases drawing with the finger before the
 * next press. The stroke found at that press decides the outcome: the hinted stretch is kept, a
 * different stroke is replaced, and an empty one gets the stretch drawn for it. Stretches on the
 * long figure hold five entries and share one, so 0 to 4 is followed by 4 to 8.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

using Ints = std::vector<int>;

class HintTest : public PuzzleTest {
  protected:
    // The entries whose pieces carry each number, as entry numbers (1-based), per point.
    Ints NumbersOfEntry(int entry) const { return board->PieceOfEntry(entry)->Numbers(); }
    // Both ends are included and from must not exceed to: a descending range leaves the path
    // empty, and Drag reads its first point unconditionally.
    void DragEntries(int from, int to) {
        std::vector<engine::Vector2> path;
        for (int i = from; i <= to; ++i) path.push_back(EntryWorld(i));
        Drag(path);
    }
    std::size_t HandPath() const { return scene.hand->Paths().size(); }
    bool HandShown() const { return scene.hand->gameObject().activeSelf(); }
};

TEST_F(HintTest, FollowingTheHintsRevealsFourMoreEntriesEachTime) {
    Load(Snake());
    board->ShowHints();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(NumbersOfEntry(i), (Ints{i + 1})) << i;
    EXPECT_TRUE(NumbersOfEntry(5).empty());
    EXPECT_TRUE(Stroke().empty());
    ASSERT_NE(board->HintLine(), nullptr);
    EXPECT_FALSE(board->HintLine()->gameObject().activeSelf());
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(HandPath(), 5u);

    DragEntries(0, 4);
    board->ShowHints();
    EXPECT_EQ(board->HintIndex(), 1);
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2, 3, 4}));  // the player's stroke stays
    // Only four entries are new, because entry 4 closes the first stretch and opens the second.
    for (int i = 5; i < 9; ++i) EXPECT_EQ(NumbersOfEntry(i), (Ints{i + 1})) << i;
    EXPECT_TRUE(NumbersOfEntry(9).empty());
    // The hand walks from the end of the last stretch: entries 4 to 8.
    ASSERT_EQ(HandPath(), 5u);
    EXPECT_EQ(scene.hand->Paths().front().xy(), EntryWorld(4));
    EXPECT_EQ(scene.hand->Paths().back().xy(), EntryWorld(8));
}

TEST_F(HintTest, PressingTwiceWithoutDrawingDrawsTheFirstStretch) {
    Load(Snake());
    board->ShowHints();
    board->ShowHints();
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2, 3, 4}));
    // Entries 0-4 are numbered by both presses; entry 4 opens the next stretch once more.
    EXPECT_EQ(NumbersOfEntry(0), (Ints{1, 1}));
    EXPECT_EQ(NumbersOfEntry(4), (Ints{5, 5, 5}));
    EXPECT_EQ(NumbersOfEntry(5), (Ints{6}));
    EXPECT_EQ(NumbersOfEntry(8), (Ints{9}));
    EXPECT_EQ(board->HintIndex(), 1);
    ASSERT_EQ(HandPath(), 5u);
    EXPECT_EQ(scene.hand->Paths().front().xy(), EntryWorld(4));
    // One sound for each point of the stretch the second press draws, entries 0 to 4; the first
    // press draws nothing.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Point"), 5);
}

TEST_F(HintTest, AStrokeThatLeavesTheHintedPathIsReplaced) {
    struct Case {
        const char* name;
        int from, to;  // entries drawn, in this direction
    };
    for (const Case c : {Case{"one segment further", 0, 5}, Case{"backwards", 4, 0}}) {
        SCOPED_TRACE(c.name);
        // Loading again puts the same board back to no hints and no stroke, so both cases can
        // expect the same sizes.
        Load(Snake());
        board->ShowHints();
        std::vector<engine::Vector2> path;
        // Counts up or down by case and includes both ends: 4 to 0 yields 4, 3, 2, 1, 0.
        for (int i = c.from; c.from <= c.to ? i <= c.to : i >= c.to; i += c.from <= c.to ? 1 : -1) {
            path.push_back(EntryWorld(i));
        }
        Drag(path);
        board->ShowHints();
        EXPECT_EQ(Stroke(), (Ints{0, 1, 2, 3, 4}));
        EXPECT_EQ(board->StrokeLine()->Points().size(), 5u);
        // The hint line already runs on to entry 8.
        EXPECT_EQ(board->HintLine()->Points().size(), 9u);
    }
}

// Three entries are fewer than a stretch, so the first press numbers them all and the second draws
// them all. With no further stretch to open, the index stays at 0.
TEST_F(HintTest, AShortLevelIsFinishedByTheSecondPress) {
    Load(Tiny());
    board->ShowHints();
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(NumbersOfEntry(2), (Ints{3}));
    board->ShowHints();
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
    EXPECT_TRUE(board->Completed());
    EXPECT_EQ(results, 1);
    EXPECT_EQ(board->HintIndex(), 0);
    EXPECT_FALSE(HandShown());
}

TEST_F(HintTest, AHintOnASolvedBoardChangesNothing) {
    Load(Tiny());
    board->ShowHints();
    board->ShowHints();  // draws the whole path
    ASSERT_TRUE(board->Completed());
    const auto hintPoints = board->HintLine()->Points();
    board->ShowHints();
    board->ShowHints();
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
    EXPECT_EQ(board->HintLine()->Points(), hintPoints);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(results, 1);
}

TEST_F(HintTest, ACrossingPieceCyclesItsNumbers) {
    Load(Bowtie());
    board->ShowHints();  // entries 0..4; the centre is entries 0 and 3
    Piece* centre = board->PieceOfPoint(0);
    EXPECT_EQ(centre->Numbers(), (Ints{1, 4}));
    h.Step();
    // With two numbers the label alternates: 4 at first, 1 after 1.55 s, 4 again 1.5 s later.
    EXPECT_EQ(centre->LabelText(), "4");
    h.StepSeconds(1.55);
    EXPECT_EQ(centre->LabelText(), "1");
    h.StepSeconds(1.5);
    EXPECT_EQ(centre->LabelText(), "4");
    centre->ClearHints();
    h.StepSeconds(3.0);
    EXPECT_EQ(centre->LabelText(), "4");
}

TEST_F(HintTest, CompletionClearsTheHandPathAfterAMoment) {
    Load(Square());
    board->ShowHints();
    EXPECT_TRUE(HandShown());
    DragPoints({0, 1, 2, 3, 0, 2});
    EXPECT_TRUE(board->Completed());
    EXPECT_FALSE(HandShown());
    // Checked before more time passes: the positions outlast the hand at completion and are gone
    // 0.3 s later.
    EXPECT_FALSE(board->PiecePositions().empty());
    h.StepSeconds(0.3);
    EXPECT_TRUE(board->PiecePositions().empty());
}

}  // namespace
}  // namespace puzzle_test
