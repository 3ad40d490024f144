/*
 * Replays a drag by looking up whichever piece stands on the starting cell and moving it, from the
 * current cell to the last one for undo and the other way for redo.
 */
#include "editor/PieceMoveUndo.h"

#include "editor/GameBoard.h"
#include "puzzle/Piece.h"

namespace Korvo::Strakka::LevelEditor {

PieceMoveUndo::PieceMoveUndo(GameBoard* board, Vector2Int lastCoordinate,
                             Vector2Int currentCoordinate)
    : _board(board), _lastCoordinate(lastCoordinate), _currentCoordinate(currentCoordinate) {}

void PieceMoveUndo::Move(Vector2Int from, Vector2Int to) {
    if (!_board) return;
    if (Piece* piece = _board->PieceAt(from)) _board->MovePiece(piece, to);
    _board->UpdateLineRenderer();
}

void PieceMoveUndo::Undo() {
    _guard.BeforeUndo("PieceMoveUndo");
    Move(_currentCoordinate, _lastCoordinate);
    // The flag means the move is undone at present: true after Undo, false after Redo.
    _guard.SetHasUndo(true);
}

void PieceMoveUndo::Redo() {
    _guard.BeforeRedo("PieceMoveUndo");
    Move(_lastCoordinate, _currentCoordinate);
    _guard.SetHasUndo(false);
}

}  // namespace Korvo::Strakka::LevelEditor
