/*
 * Holds the points and segments of a growing figure and answers lookups by position and by pair of
 * ends. Propose resolves the ends of a candidate segment without changing the figure, and Add then
 * stores it along with the points it brings. Points and segments are only appended, so an index
 * stays valid for the life of the figure.
 */
#include "core/FigureSoFar.h"

namespace {
// Up to this many points a scan finds a position faster than a map, and copies cost nothing.
constexpr std::size_t kScanUpTo = 32;
}  // namespace

FigureSoFar::FigureSoFar(int rows) : _rows(rows) {}

FigureSoFar::FigureSoFar(int rows, std::vector<Vector2Int> points, const SegmentGrid& line)
    : _rows(rows),
      _line(&line),
      _segmentOfStep(line.segmentCount(), -1),
      _seenSteps(line.segmentCount(), SegmentGrid::kNone),
      _seenPoints(points.size(), SegmentGrid::kNone) {
    _points.reserve(points.size());
    _incident.reserve(points.size());
    for (const Vector2Int p : points) AddPoint(p);
}

bool FigureSoFar::IsInside(Vector2Int p) const {
    // For 5 rows h is 2, so coordinates run from -2 to 2, edges included.
    const int h = _rows / 2;
    return p.x >= -h && p.x <= h && p.y >= -h && p.y <= h;
}

int FigureSoFar::IndexOf(Vector2Int p) const {
    // The map is built at the first lookup beyond the scan limit; from then on AddPoint keeps it
    // up to date.
    if (!_mapped && _points.size() > kScanUpTo) {
        _at.reserve(_points.size() * 2);
        // The first point at a position keeps it.
        for (std::size_t i = 0; i < _points.size(); ++i)
            _at.emplace(_points[i], static_cast<int>(i));
        _mapped = true;
    }
    if (_mapped) {
        const auto it = _at.find(p);
        return it == _at.end() ? -1 : it->second;
    }
    for (std::size_t i = 0; i < _points.size(); ++i) {
        if (_points[i] == p) return static_cast<int>(i);
    }
    return -1;
}

int FigureSoFar::Find(int a, int b) const {
    for (const int s : _incident[a]) {
        if (OtherEnd(s, a) == b) return s;
    }
    return -1;
}

// The caller must pass one of the two ends: for any other point this returns a.
int FigureSoFar::OtherEnd(int s, int end) const {
    return _segments[s].a == end ? _segments[s].b : _segments[s].a;
}

FigureSoFar::NewSegment FigureSoFar::Propose(Vector2Int from, Vector2Int to, int step) const {
    return {IndexOf(from), IndexOf(to), from, to, step};
}

int FigureSoFar::AddPoint(Vector2Int p) {
    const int index = static_cast<int>(_points.size());
    _points.push_back(p);
    _incident.emplace_back();
    if (_mapped) _at.emplace(p, index);
    return index;
}

void FigureSoFar::Add(const NewSegment& segment) {
    // The start is added before the end, so when both are new it gets the lower index.
    const int a = segment.a >= 0 ? segment.a : AddPoint(segment.from);
    const int b = segment.b >= 0 ? segment.b : AddPoint(segment.to);
    const int index = static_cast<int>(_segments.size());
    _segments.push_back({a, b, segment.step});
    _incident[a].push_back(index);
    _incident[b].push_back(index);
    // Grid lookups speak in steps, so this table leads from a step back to its segment. Without a
    // grid it stays empty.
    if (_line != nullptr && segment.step >= 0 &&
        segment.step < static_cast<int>(_segmentOfStep.size()))
        _segmentOfStep[segment.step] = index;
}
