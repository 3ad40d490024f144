#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Vibration.h"
#include "puzzle/BoardTile.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

using Ints = std::vector<int>;

class StrokeTest : public PuzzleTest {};

TEST_F(StrokeTest, DrawingTheSolutionCompletesOnceWithEffectsAndSounds) {
    engine::Vibration::Reset();
    Load(Square());
    EXPECT_EQ(board->BoardTiles().size(), 49u);
    ASSERT_NE(board->FigureLine(), nullptr);
    EXPECT_EQ(board->FigureLine()->Points().size(), 6u);
    EXPECT_EQ(board->FigureLine()->Color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.3f}));

    auto bursts = [](Piece* p, const char* name) {
        return p->transform().Find(name)->gameObject().GetComponent<engine::ParticleSystem>();
    };
    Down(PointWorld(0));
    for (int k : {1, 2, 3, 0}) MoveTo(PointWorld(k));
    h.StepSeconds(0.7);  // earlier bursts on point 2 have died away
    EXPECT_FALSE(board->Completed());
    MoveTo(PointWorld(2));
    h.Step(2);
    // The completing move shows no connect burst on its piece; the completion bursts play.
    EXPECT_EQ(bursts(board->PieceOfPoint(2), "ConnectBurst")->particleCount(), 0);
    EXPECT_GT(bursts(board->PieceOfPoint(2), "CompleteBurst")->particleCount(), 0);
    EXPECT_GT(bursts(board->PieceOfPoint(1), "CompleteBurst")->particleCount(), 0);
    Up();
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2, 3, 0, 2}));
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(board->Completed());
    EXPECT_FALSE(board->HaveUndo());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Point"), 5);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(board->PieceOfPoint(k)->Highlight()) << k;
    h.StepSeconds(0.3);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Complete"), 1);
    EXPECT_EQ(engine::Vibration::count(), 0);  // "Vibration" is off unless the player turned it on

    // Afterwards the stroke no longer changes.
    DragPoints({2, 1});
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2, 3, 0, 2}));
    board->SetCompleted(true);
    EXPECT_EQ(results, 1);
}

TEST_F(StrokeTest, RefusedMovesLeaveTheStrokeUnchanged) {
    Load(Square());
    // Back along the segment just drawn, seen from either end.
    DragPoints({0, 1, 0});
    EXPECT_EQ(Stroke(), (Ints{0, 1}));
    // 1 and 3 are not joined; 1-3 would also pass no segment. Neighbouring cells are no help.
    DragPoints({1, 3});
    EXPECT_EQ(Stroke(), (Ints{0, 1}));
    // A new touch continues from the end, wherever it begins.
    DragPoints({3, 2});
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
    EXPECT_EQ(results, 0);
}

TEST_F(StrokeTest, LiftingAfterOnePointLeavesNoStroke) {
    Load(Square());
    Down(PointWorld(0));
    EXPECT_EQ(Stroke(), (Ints{0}));
    EXPECT_TRUE(board->PieceOfPoint(0)->Highlight());
    MoveTo(PointWorld(0) + engine::Vector2{0.2f, 0.3f});
    Up();
    EXPECT_TRUE(Stroke().empty());
    EXPECT_EQ(board->StrokeLine(), nullptr);
    EXPECT_FALSE(board->PieceOfPoint(0)->Highlight());
}

TEST_F(StrokeTest, UndoRemovesTheLastPointAndALoneStart) {
    Load(Square());
    DragPoints({0, 1, 2});
    board->Undo();
    EXPECT_EQ(Stroke(), (Ints{0, 1}));
    EXPECT_TRUE(board->PieceOfPoint(1)->Highlight());
    board->Undo();
    EXPECT_TRUE(Stroke().empty());
    EXPECT_FALSE(board->HaveUndo());

    DragPoints({0, 1, 2});
    Down(PointWorld(2));
    board->Undo();  // the finger is down
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
    Up();
    board->Undo();
    EXPECT_EQ(Stroke(), (Ints{0, 1}));
}

TEST_F(StrokeTest, ACrossingPointIsPassedOnlyAlongUndrawnSegments) {
    Load(Bowtie());
    DragPoints({0, 1, 2, 0});
    // At the centre again: both segments of the left triangle are drawn.
    DragPoints({0, 2});
    DragPoints({0, 1});
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2, 0}));
    DragPoints({0, 3, 4, 0});
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2, 0, 3, 4, 0}));
    EXPECT_EQ(results, 1);
}

TEST_F(StrokeTest, TheStrokeStretchesToTheFingerAndThePenFollows) {
    Load(Square());
    Down(PointWorld(0));
    const engine::Vector2 target = PointWorld(0) + engine::Vector2{0.5f, 0.f};
    MoveTo(target);
    ASSERT_NE(board->StrokeLine(), nullptr);
    const auto& pts = board->StrokeLine()->Points();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[1].x, target.x, 0.02f);
    EXPECT_TRUE(scene.pen->gameObject().activeSelf());
    EXPECT_NEAR(scene.pen->position().x, target.x, 0.02f);
    // Held still, the finger keeps the stroke stretched and the pen shown.
    h.Step(10);
    EXPECT_EQ(board->StrokeLine()->Points().size(), 2u);
    EXPECT_TRUE(scene.pen->gameObject().activeSelf());
    Up();
    EXPECT_FALSE(scene.pen->gameObject().activeSelf());
}

TEST_F(StrokeTest, TouchesOverTheInterfaceAreIgnored) {
    Load(Square());
    bool overUI = true;
    board->SetPointerOverUI([&] { return overUI; });
    DragPoints({0, 1});
    EXPECT_TRUE(Stroke().empty());
    EXPECT_FALSE(board->Dragging());
    overUI = false;
    DragPoints({0, 1});
    EXPECT_EQ(Stroke(), (Ints{0, 1}));
}

TEST_F(StrokeTest, MissingOrBrokenLevelsNeverCrashTheBoard) {
    board->Setup(Level());  // no lists at all
    h.Step();
    Drag({{0.f, 0.f}, {1.f, 1.f}});
    board->ShowHints();
    board->Undo();
    EXPECT_TRUE(Stroke().empty());
    // A point off the grid and path entries out of range.
    board->Setup(Level(9, "dot", {{0, 0}, {9, 9}, {2, 0}}, {0, 7, 2, 0, -1}));
    h.Step();
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "outside the grid"));
    DragPoints({0, 2});  // entries 2, 0 still name a segment
    EXPECT_EQ(Stroke(), (Ints{0, 2}));
    board->ShowHints();
    board->ShowHints();
    h.StepSeconds(2.0);
    EXPECT_EQ(results, 0);
}

TEST_F(StrokeTest, WritingCompletedTwiceRaisesOnce) {
    Load(Square());
    board->SetCompleted(true);
    board->SetCompleted(true);
    EXPECT_EQ(results, 1);
    board->Setup(Square());
    EXPECT_FALSE(board->Completed());
    EXPECT_EQ(results, 1);
}

}  // namespace
}  // namespace puzzle_test
