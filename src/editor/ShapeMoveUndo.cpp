/*
 * Shifts the shape by the stored delta, negated for undo, so a step of (1, 2) is undone with (-1,
 * -2); without a board nothing moves but the undo flag still changes.
 */
#include "editor/ShapeMoveUndo.h"

#include "editor/GameBoard.h"

namespace Korvo::Strakka::LevelEditor {

ShapeMoveUndo::ShapeMoveUndo(GameBoard* board, Vector2Int moveDelta)
    : _board(board), _moveDelta(moveDelta) {}

void ShapeMoveUndo::Undo() {
    _guard.BeforeUndo("ShapeMoveUndo");
    if (_board) _board->MoveShape({-_moveDelta.x, -_moveDelta.y}, false);
    _guard.SetHasUndo(true);
}

void ShapeMoveUndo::Redo() {
    _guard.BeforeRedo("ShapeMoveUndo");
    if (_board) _board->MoveShape(_moveDelta, false);
    _guard.SetHasUndo(false);
}

}  // namespace Korvo::Strakka::LevelEditor
