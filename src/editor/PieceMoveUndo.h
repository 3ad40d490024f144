#pragma once

#include "core/Vector2Int.h"
#include "editor/ActionGuard.h"
#include "editor/IAction.h"
#include "engine/core/Ref.h"

namespace Korvo::Strakka::LevelEditor {

class GameBoard;

// One point dragged from one cell to another (possibly the same one).
class PieceMoveUndo final : public IAction {
  public:
    PieceMoveUndo(GameBoard* board, Vector2Int lastCoordinate, Vector2Int currentCoordinate);
    bool HasUndo() const override { return _guard.HasUndo(); }
    void Undo() override;
    void Redo() override;

  private:
    // Moves the piece standing at `from` to `to`.
    void Move(Vector2Int from, Vector2Int to);

    engine::Ref<GameBoard> _board;
    Vector2Int _lastCoordinate;
    Vector2Int _currentCoordinate;
    ActionGuard _guard;
};

}  // namespace Korvo::Strakka::LevelEditor
