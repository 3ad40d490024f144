#pragma once

#include "core/Vector2Int.h"
#include "editor/ActionGuard.h"
#include "editor/IAction.h"
#include "engine/core/Ref.h"

namespace Korvo::Strakka::LevelEditor {

class GameBoard;

// The whole figure shifted by an arrow key: undo shifts it back, redo shifts it again (both
// clamped to the board, neither recorded).
class ShapeMoveUndo final : public IAction {
  public:
    ShapeMoveUndo(GameBoard* board, Vector2Int moveDelta);
    bool HasUndo() const override { return _guard.HasUndo(); }
    void Undo() override;
    void Redo() override;

  private:
    engine::Ref<GameBoard> _board;
    Vector2Int _moveDelta;
    ActionGuard _guard;
};

}  // namespace Korvo::Strakka::LevelEditor
