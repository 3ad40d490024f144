/*
 * Holds the displayed stroke as two parallel lists, points and pieces, and moves the highlight
 * from one end piece to the next.
 */
#include "puzzle/StrokeView.h"

namespace {
Piece* PieceOf(std::span<const engine::Ref<Piece>> pointPieces, int point) {
    if (point < 0 || static_cast<std::size_t>(point) >= pointPieces.size()) return nullptr;
    return pointPieces[static_cast<std::size_t>(point)].get();
}
}  // namespace

void StrokeView::Show(std::span<const int> points, bool solved,
                      std::span<const engine::Ref<Piece>> pointPieces) {
    // Going from 1, 2, 3 to 1, 2, 5 keeps two entries and looks up only the piece of 5.
    std::size_t keep = 0;
    while (keep < _points.size() && keep < points.size() && _points[keep] == points[keep]) ++keep;
    _points.resize(keep);
    _pieces.resize(keep);
    for (std::size_t i = keep; i < points.size(); ++i) {
        _points.push_back(points[i]);
        _pieces.emplace_back(PieceOf(pointPieces, points[i]));
    }
    // The end of an unsolved stroke is lit; a solved board lights nothing.
    Piece* end = solved || points.empty() ? nullptr : PieceOf(pointPieces, points.back());
    if (end == _lit.get()) return;
    if (Piece* old = _lit.get()) old->SetHighlight(false);
    if (end) end->SetHighlight(true);
    _lit = end;
}

// Drops the lit piece without switching its highlight off, since the pieces no longer exist by
// then.
void StrokeView::Clear() {
    _points.clear();
    _pieces.clear();
    _lit = nullptr;
}
