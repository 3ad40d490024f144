#pragma once

#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "puzzle/Piece.h"

// The stroke as the board shows it: the pieces it runs through and the lit piece at its end.
// Show compares the stroke with the one it showed last and changes only what differs: the
// pieces after the common start, and the lit end when the end moved or the board was solved.
class StrokeView final {
  public:
    // `pointPieces` names the piece of each point index (null for a point off the grid).
    void Show(std::span<const int> points, bool solved,
              std::span<const engine::Ref<Piece>> pointPieces);
    // Forgets what was shown (the board's pieces are gone).
    void Clear();
    // A finger is on the board: the lit end glows on.
    void KeepGlowing() {
        if (Piece* lit = _lit.get()) lit->KeepGlowing();
    }

    const std::vector<engine::Ref<Piece>>& Pieces() const { return _pieces; }

  private:
    std::vector<int> _points;
    std::vector<engine::Ref<Piece>> _pieces;
    engine::Ref<Piece> _lit;
};
