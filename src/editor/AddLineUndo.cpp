/*
 * Reverts and repeats one path click on the board. The entry keeps a cell rather than a piece, so
 * it looks the piece up again each time, which still works after Undo has removed it and Redo has
 * added a new one. The guard's flag changes last, so a refused step keeps its state.
 */
#include "editor/AddLineUndo.h"

#include <stdexcept>
#include <string>

#include "editor/GameBoard.h"
#include "puzzle/Piece.h"
#include "puzzle/PieceData.h"

namespace Korvo::Strakka::LevelEditor {

AddLineUndo::AddLineUndo(GameBoard* board, Vector2Int coordinate, bool newPiece)
    : _board(board), _coordinate(coordinate), _newPiece(newPiece) {}

void AddLineUndo::Undo() {
    _guard.BeforeUndo("AddLineUndo");
    if (!_board) return;
    const auto path = _board->LinePoints();
    const Piece* last = path.empty() ? nullptr : path.back().get();
    // An empty path, a lost piece and a piece without a holder are refused like a wrong cell.
    if (!last || !last->Holder || !(last->Holder->LocalCoordinate() == _coordinate)) {
        throw std::runtime_error("AddLineUndo: the path does not end at (" +
                                 std::to_string(_coordinate.x) + "," +
                                 std::to_string(_coordinate.y) + ")");
    }
    _board->RemoveLastLinePoint();
    if (_newPiece) _board->RemovePiece(_board->PieceAt(_coordinate));
    _board->UpdateLineRenderer();
    _guard.SetHasUndo(true);
}

void AddLineUndo::Redo() {
    _guard.BeforeRedo("AddLineUndo");
    if (!_board) return;
    if (_newPiece) _board->AddPiece(PieceData{_coordinate});
    if (Piece* piece = _board->PieceAt(_coordinate)) _board->AppendLinePoint(piece);
    _board->UpdateLineRenderer();
    _guard.SetHasUndo(false);
}

}  // namespace Korvo::Strakka::LevelEditor
