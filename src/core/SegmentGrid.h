#pragma once
// A grid of buckets over a figure's segments, so that pair tests (overlap, crossing) and
// point-on-segment tests only look at what lies near: each segment is filed under every cell it
// passes through (its ends and edges included), each point under its cell. Two segments that
// share a point share a cell, and a point on a segment is in one of the segment's cells, so
// visiting the candidates misses nothing; the cost grows with the figure, not its square.
// A small figure gets one cell: every pair is a candidate, which is cheapest there.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Vector2Int.h"

class SegmentGrid final {
  public:
    using Segment = std::pair<Vector2Int, Vector2Int>;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // `points` are filed too when given (for ForEachPointNear).
    explicit SegmentGrid(const std::vector<Segment>& segments,
                         const std::vector<Vector2Int>& points = {});

    std::uint32_t segmentCount() const {
        return static_cast<std::uint32_t>(_segmentStart.size() - 1);
    }
    int cellCount() const { return _columns * _rows; }

    // Calls visit(s, t) once for every pair of segments s < t that share a cell, in no
    // particular order.
    template <class Visit>
    void ForEachNearPair(Visit visit) const {
        std::vector<std::uint32_t> seen(segmentCount(), kNone);
        for (std::uint32_t s = 0; s < segmentCount(); ++s) {
            for (std::uint32_t i = _segmentStart[s]; i < _segmentStart[s + 1]; ++i) {
                const std::uint32_t cell = _segmentCells[i];
                for (std::uint32_t j = _cellStart[cell]; j < _cellStart[cell + 1]; ++j) {
                    const std::uint32_t t = _cellSegments[j];
                    if (t <= s || seen[t] == s) continue;
                    seen[t] = s;
                    visit(s, t);
                }
            }
        }
    }
    // Calls visit(t) once for every other segment t that shares a cell with segment s; `seen`
    // holds one entry a segment (kNone at first) and is reused from segment to segment.
    template <class Visit>
    void ForEachSegmentNear(std::uint32_t s, std::vector<std::uint32_t>& seen, Visit visit) const {
        for (std::uint32_t i = _segmentStart[s]; i < _segmentStart[s + 1]; ++i) {
            const std::uint32_t cell = _segmentCells[i];
            for (std::uint32_t j = _cellStart[cell]; j < _cellStart[cell + 1]; ++j) {
                const std::uint32_t t = _cellSegments[j];
                if (t == s || seen[t] == s) continue;
                seen[t] = s;
                visit(t);
            }
        }
    }
    // Calls visit(p) once for every point filed in a cell of segment s; `seen` holds one entry
    // a point (kNone at first) and is reused from segment to segment.
    template <class Visit>
    void ForEachPointNear(std::uint32_t s, std::vector<std::uint32_t>& seen, Visit visit) const {
        for (std::uint32_t i = _segmentStart[s]; i < _segmentStart[s + 1]; ++i) {
            const std::uint32_t cell = _segmentCells[i];
            for (std::uint32_t j = _pointStart[cell]; j < _pointStart[cell + 1]; ++j) {
                const std::uint32_t p = _cellPoints[j];
                if (seen[p] == s) continue;
                seen[p] = s;
                visit(p);
            }
        }
    }

  private:
    template <class Each>
    void Cells(const Segment& segment, Each each) const;
    std::uint32_t CellOf(Vector2Int p) const;

    double _originX = 0.0, _originY = 0.0, _cellSize = 1.0;
    int _columns = 1, _rows = 1;
    // Flat lists: segment s touches _segmentCells[_segmentStart[s] .. _segmentStart[s + 1]);
    // cell c holds _cellSegments[_cellStart[c] .. _cellStart[c + 1]) and the points likewise.
    std::vector<std::uint32_t> _segmentStart, _segmentCells;
    std::vector<std::uint32_t> _cellStart, _cellSegments;
    std::vector<std::uint32_t> _pointStart, _cellPoints;
};
