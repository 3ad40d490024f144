#pragma once

#include "engine/core/Prefab.h"
#include "puzzle/PiecesLayer.h"

// The templates the board clones: cells, pieces, lines (with their segment), the pen, the hand.
class PuzzleTemplates final {
  public:
    // Drawing order, back to front.
    static constexpr int CELL_ORDER = 0;
    static constexpr int LINE_ORDER = 5;
    static constexpr int PIECE_ORDER = 10;
    static constexpr int PEN_ORDER = 30;
    static constexpr int HAND_ORDER = 40;
    // Thickness of a line in world units, and the radius of a piece's touch area (of a cell).
    static constexpr float LINE_WIDTH = 0.16f;
    static constexpr float PIECE_TOUCH_RADIUS = 0.42f;

    // A tappable cell: a faint rounded face, a border, a highlight glow, a box collider.
    static engine::Prefab Cell();
    // A point of the figure: a soft disc with the level's icon, a glow while it is the stroke's
    // end, bursts on connect, hint and completion, a label for hint numbers.
    static engine::Prefab Piece();
    // One stretched segment with a disc at each end, so that joints are round.
    static engine::Prefab Segment();
    static engine::Prefab Line();
    static engine::Prefab Pen();
    static engine::Prefab Hand();
};
