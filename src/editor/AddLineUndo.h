#pragma once

#include "core/Vector2Int.h"
#include "editor/ActionGuard.h"
#include "editor/IAction.h"
#include "engine/core/Ref.h"

namespace Korvo::Strakka::LevelEditor {

class GameBoard;

// One click of creating mode: a path entry at a cell, and the point placed there when the cell
// was empty.
class AddLineUndo final : public IAction {
  public:
    AddLineUndo(GameBoard* board, Vector2Int coordinate, bool newPiece);
    bool HasUndo() const override { return _guard.HasUndo(); }
    // Refuses (and changes nothing) unless the path's last entry stands at this entry's cell.
    void Undo() override;
    void Redo() override;

  private:
    engine::Ref<GameBoard> _board;
    Vector2Int _coordinate;
    bool _newPiece;
    ActionGuard _guard;
};

}  // namespace Korvo::Strakka::LevelEditor
