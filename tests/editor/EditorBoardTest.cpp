// The editor board as an author drives it: clicks in creating mode, the right button, dragging
// points, the arrow keys, and Ctrl+Z / Ctrl+Shift+Z over the three kinds of undo entry.
#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/AddLineUndo.h"
#include "editor/GameBoard.h"
#include "editor/PieceMoveUndo.h"
#include "engine/core/InvalidOperation.h"
#include "engine/input/KeyCode.h"
#include "puzzle/BoardTile.h"
#include "puzzle/PolyLine.h"
#include "tests/editor/EditorSceneFixture.h"

namespace editor_test {
namespace {

using engine::KeyCode;
using V = std::vector<Vector2Int>;

const Vector2Int A{-2, -1}, B{1, -1}, C{1, 2};

TEST_F(EditorSceneTest, ClicksDrawThePathAndEachUndoTakesBackOneClickWithThePointItMade) {
    Open();
    Click(A);
    Click(B);
    Click(C);
    EXPECT_EQ(PathCells(), (V{A, B, C}));
    EXPECT_EQ(PieceCells(), (V{A, B, C}));  // grid order: by x, then y
    EXPECT_EQ(Board().UndoCount(), 3u);
    ASSERT_NE(Board().Line(), nullptr);
    // Three path points and the loose end that follows the cursor while creating.
    EXPECT_EQ(Board().Line()->Points().size(), 4u);

    Undo();
    EXPECT_EQ(PathCells(), (V{A, B}));
    EXPECT_EQ(PieceCells(), (V{A, B}));
    Undo();
    Undo();
    EXPECT_TRUE(PathCells().empty());
    EXPECT_TRUE(PieceCells().empty());
    EXPECT_EQ(Board().Line(), nullptr);
    EXPECT_EQ(Board().RedoCount(), 3u);

    // Redo brings back each click, point included; the last trace counts what is left to redo.
    Redo();
    Redo();
    EXPECT_EQ(PathCells(), (V{A, B}));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Info, "Redo:1"));
}

TEST_F(EditorSceneTest, AClickBackAlongADrawnSegmentIsSkippedButTheEndPointAgainIsKept) {
    Open();
    Click(A);
    Click(B);
    Click(A);  // A-B is drawn already next to B's first occurrence
    EXPECT_EQ(PathCells(), (V{A, B}));
    EXPECT_EQ(Board().UndoCount(), 2u);

    Click(B);  // the current end again: appended, the path repeats it
    EXPECT_EQ(PathCells(), (V{A, B, B}));
    EXPECT_EQ(Board().UndoCount(), 3u);
    EXPECT_EQ(PieceCells().size(), 2u);

    // Round a triangle back to A; B again would retrace A-B, drawn next to A's first occurrence.
    ClickButton(S().clear);
    for (const Vector2Int& cell : {A, B, C, A}) Click(cell);
    Click(B);
    EXPECT_EQ(PathCells(), (V{A, B, C, A}));
    EXPECT_EQ(Board().UndoCount(), 4u);
}

TEST_F(EditorSceneTest, TheRightButtonFinishesOnlyAPathWithPointsAndClearsTheHistory) {
    Open();
    RightClick(A);
    EXPECT_TRUE(Board().Creating());

    Click(A);
    Click(B);
    RightClick(C);
    EXPECT_FALSE(Board().Creating());
    EXPECT_TRUE(Board().CanSave());
    EXPECT_EQ(Board().UndoCount(), 0u);
    Undo();
    EXPECT_EQ(PathCells(), (V{A, B}));
    // In editing mode a click reaches no path: it stays as finished.
    Click(C);
    EXPECT_EQ(PathCells(), (V{A, B}));
    EXPECT_EQ(PieceCells(), (V{A, B}));
}

TEST_F(EditorSceneTest, DraggingAPointMovesItToEmptyCellsOnlyAndEachDragIsOneEntry) {
    Open();
    const Vector2Int p{0, 0}, q{1, 0}, r{1, 1}, far{-2, 2};
    Click(p);
    Click(q);
    Click(r);
    RightClick(r);

    Drag(p, q);  // the neighbour is occupied: p stays, yet the drag is recorded
    EXPECT_EQ(PathCells(), (V{p, q, r}));
    EXPECT_EQ(Board().UndoCount(), 1u);
    Undo();
    EXPECT_EQ(PathCells(), (V{p, q, r}));
    Redo();
    EXPECT_EQ(PathCells(), (V{p, q, r}));

    Drag(p, far);
    EXPECT_EQ(PathCells(), (V{far, q, r}));
    EXPECT_EQ(Board().UndoCount(), 2u);
    // The drawn path follows the point.
    ASSERT_NE(Board().Line(), nullptr);
    ASSERT_EQ(Board().Line()->Points().size(), 3u);
    EXPECT_EQ(Board().Line()->Points()[0], Board().TryGetCell(far)->transform().position().xy());
    Undo();
    EXPECT_EQ(PathCells(), (V{p, q, r}));
    Redo();
    EXPECT_EQ(PathCells(), (V{far, q, r}));
}

TEST_F(EditorSceneTest, AnArrowAtTheBoardsEdgeMovesNothingButIsRecordedAndItsUndoShiftsBack) {
    Open();
    const Vector2Int right{3, 0}, left{0, 1};
    Click(left);
    Click(right);
    RightClick(right);

    Press(KeyCode::RightArrow);  // the largest x is 3 already
    EXPECT_EQ(PathCells(), (V{left, right}));
    EXPECT_EQ(Board().UndoCount(), 1u);
    Undo();  // shifts the figure by (-1, 0)
    EXPECT_EQ(PathCells(), (V{{-1, 1}, {2, 0}}));

    Press(KeyCode::UpArrow);
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(PathCells(), (V{{-1, 0}, {2, -1}}));
    Undo();
    EXPECT_EQ(PathCells(), (V{{-1, 1}, {2, 0}}));
}

TEST_F(EditorSceneTest, ArrowsDoNothingWhileCreatingAndRedoWithNothingUndoneDoesNothing) {
    Open();
    Click(A);
    Click(B);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(PathCells(), (V{A, B}));
    EXPECT_EQ(Board().UndoCount(), 2u);

    Redo();  // undo entries exist, the redo stack is empty
    EXPECT_EQ(PathCells(), (V{A, B}));
    EXPECT_EQ(Board().UndoCount(), 2u);
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Info, "Redo:"));

    // A new step after an undo drops what could have been redone.
    Undo();
    EXPECT_EQ(Board().RedoCount(), 1u);
    Click(C);
    EXPECT_EQ(Board().RedoCount(), 0u);
    EXPECT_EQ(PathCells(), (V{A, C}));
}

TEST_F(EditorSceneTest, UndoEntriesRefuseToBeUndoneTwiceOrRedoneWhileDone) {
    Open();
    Click(A);
    Click(B);
    auto& board = Board();

    Korvo::Strakka::LevelEditor::PieceMoveUndo move(&board, A, A);
    EXPECT_THROW(move.Redo(), engine::InvalidOperation);
    move.Undo();
    EXPECT_TRUE(move.HasUndo());
    EXPECT_THROW(move.Undo(), engine::InvalidOperation);

    // An entry for a cell the path does not end at refuses and changes nothing.
    Korvo::Strakka::LevelEditor::AddLineUndo stray(&board, C, true);
    EXPECT_THROW(stray.Undo(), std::runtime_error);
    EXPECT_FALSE(stray.HasUndo());
    EXPECT_EQ(PathCells(), (V{A, B}));
}

TEST_F(EditorSceneTest, MoveShapeOnAnEmptyBoardRecordsNothingAndTheNearestTileIsTheClosestCell) {
    Open();
    Board().MoveShape({1, 0}, true);
    EXPECT_EQ(Board().UndoCount(), 0u);

    BoardTile* cell = Board().TryGetCell({2, -3});
    ASSERT_NE(cell, nullptr);
    const engine::Vector2 at = cell->transform().position().xy();
    EXPECT_EQ(Board().GetNearestBoardTile(at + engine::Vector2{0.3f, -0.2f}), cell);
    // Far outside the grid the edge cell is still the nearest.
    EXPECT_EQ(Board().GetNearestBoardTile(at + engine::Vector2{0.f, -10.f}), cell);
}

}  // namespace
}  // namespace editor_test
