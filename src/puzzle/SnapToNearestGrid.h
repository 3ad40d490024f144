#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/Board.h"

namespace Korvo::Strakka::Game {

// Stretches a panel of the game screen so that its bottom edge lines up with the nearest cell
// edge of the board, once the board's grid exists.
class SnapToNearestGrid final : public engine::Component {
  public:
    enum class Edge { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    Edge GetEdge() const { return _edge; }
    void SetEdge(Edge edge) { _edge = edge; }
    // The board whose cells the panel snaps to (by default the scene's game board).
    void SetBoard(Board* board) { _board = board; }
    engine::RectTransform* RectTransform() const;

    // A screen-pixel length in the units of the panel's canvas.
    float ScreenWidthToCanvas(float width) const;

  protected:
    void Start() override;

  private:
    engine::Routine Layout();

    Edge _edge = Edge::Bottom;
    engine::Ref<Board> _board;
};

}  // namespace Korvo::Strakka::Game
