#pragma once
// The figure the level rules judge a new point or segment against: its points, the segments drawn
// so far and the lookups the rules ask for. The figure builder grows one from nothing, a step of
// its walk at a time, and looks things up by scanning (its figures have a few dozen segments).
// The validator starts one with all of a level's points and adds the segments of its line in
// order; a grid of buckets over the whole line keeps the "near" lookups local, so that checking
// a large level stays near-linear.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/SegmentGrid.h"
#include "core/Vector2Int.h"

class FigureSoFar final {
  public:
    // A segment of the figure: its ends (point indices, in the direction it was drawn) and the
    // step of the stroke that drew it (line[step]..line[step + 1] in a level file).
    struct Segment {
        int a = 0, b = 0;
        int step = 0;
    };
    // A segment being judged: its ends' indices (-1 for a point it brings to the figure), their
    // places and its step.
    struct NewSegment {
        int a = -1, b = -1;
        Vector2Int from, to;
        int step = 0;
    };
    // A point being judged, with the index it has (or will have) in the figure.
    struct NewPoint {
        int index = 0;
        Vector2Int at;
    };

    // An empty figure on a board of rows x rows cells (coordinates -rows/2..+rows/2).
    explicit FigureSoFar(int rows);
    // A figure holding `points` and no segment yet, whose segments will be the steps `line` files
    // (segment k there is step k); `line` must outlive the figure.
    FigureSoFar(int rows, std::vector<Vector2Int> points, const SegmentGrid& line);

    int Rows() const { return _rows; }
    bool IsInside(Vector2Int p) const;

    const std::vector<Vector2Int>& Points() const { return _points; }
    const std::vector<Segment>& Segments() const { return _segments; }
    // The index of the first point at p, or -1.
    int IndexOf(Vector2Int p) const;
    // The segments at point `index`, in the order they were drawn.
    const std::vector<int>& SegmentsAt(int index) const { return _incident[index]; }
    // The segment joining points a and b, or -1.
    int Find(int a, int b) const;
    // The other end of segment s from point `end`.
    int OtherEnd(int s, int end) const;

    // The segment from `from` to `to` as a step of the stroke, its ends looked up.
    NewSegment Propose(Vector2Int from, Vector2Int to, int step) const;

    // Calls visit(s) for every segment of the figure that may touch `segment` (a superset: with
    // a grid, those sharing a cell; without, all of them), each once.
    template <class Visit>
    void ForEachSegmentNear(const NewSegment& segment, Visit visit) const {
        if (_line == nullptr) {
            for (int s = 0; s < static_cast<int>(_segments.size()); ++s) visit(s);
            return;
        }
        const auto step = static_cast<std::uint32_t>(segment.step);
        _line->ForEachSegmentNear(step, _seenSteps, [&](std::uint32_t other) {
            if (other < step && _segmentOfStep[other] >= 0) visit(_segmentOfStep[other]);
        });
    }
    // Calls visit(p) for every point of the figure that may lie on `segment`, each once.
    template <class Visit>
    void ForEachPointNear(const NewSegment& segment, Visit visit) const {
        if (_line == nullptr) {
            for (int p = 0; p < static_cast<int>(_points.size()); ++p) visit(p);
            return;
        }
        _line->ForEachPointNear(static_cast<std::uint32_t>(segment.step), _seenPoints,
                                [&](std::uint32_t p) {
                                    if (p < _points.size()) visit(static_cast<int>(p));
                                });
    }

    // Adds a point; returns its index.
    int AddPoint(Vector2Int p);
    // Adds the segment (two distinct points, not in the figure yet) and the points it brings.
    void Add(const NewSegment& segment);

  private:
    int _rows;
    std::vector<Vector2Int> _points;
    std::vector<Segment> _segments;
    std::vector<std::vector<int>> _incident;
    // Positions to indices, made when a lookup finds the figure too large to scan.
    mutable std::unordered_map<Vector2Int, int> _at;
    mutable bool _mapped = false;
    // With a grid over the line: the figure's segment drawn at each step (-1 for none yet) and
    // the marks the grid's visits reuse.
    const SegmentGrid* _line = nullptr;
    std::vector<int> _segmentOfStep;
    mutable std::vector<std::uint32_t> _seenSteps, _seenPoints;
};
