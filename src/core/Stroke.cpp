/*
 * Maps point indices to shared names at construction, then tests and records moves as a list of
 * those names. TryMove checks a move against both the path's neighbouring entries and the stroke's
 * own neighbours, while Append and Assign skip those checks. The names and entries are filled in
 * by the constructor, so later calls change just the stroke itself.
 */
#include "core/Stroke.h"

Stroke::Stroke(const ILevel& level, const Placeable& placeable) {
    const auto& points = level.Points();
    _ids.assign(points.size(), -1);
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (placeable && !placeable(points[k])) continue;
        int id = static_cast<int>(k);
        // An earlier match already carries the first index, so copying its name is enough: points
        // (0,0), (1,0), (0,0) get the names 0, 1, 0.
        for (std::size_t m = 0; m < k; ++m) {
            if (_ids[m] >= 0 && points[m] == points[k]) {
                id = _ids[m];
                break;
            }
        }
        _ids[k] = id;
    }
    const auto& line = level.Line();
    _entryPoints.reserve(line.size());
    for (std::int32_t entry : line) _entryPoints.push_back(PointId(entry));
    _points.reserve(line.size() + 1);
}

int Stroke::PointId(int j) const {
    if (j < 0 || static_cast<std::size_t>(j) >= _ids.size()) return -1;
    return _ids[static_cast<std::size_t>(j)];
}

bool Stroke::SegmentDrawn(int a, int b) const {
    const std::size_t n = _points.size();
    if (n < 2) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // A stroke may pass through a point several times, so a failed match goes on to the next
        // occurrence.
        if (_points[i] != a) continue;
        if (i + 1 < n && _points[i + 1] == b) return true;
        if (i > 0 && _points[i - 1] == b) return true;
    }
    return false;
}

bool Stroke::PathContains(int a, int b) const {
    for (std::size_t k = 0; k + 1 < _entryPoints.size(); ++k) {
        const int p = _entryPoints[k];
        const int q = _entryPoints[k + 1];
        // Entries without a point are -1; skipping them keeps a segment from forming through them.
        if (p < 0 || q < 0) continue;
        if ((p == a && q == b) || (p == b && q == a)) return true;
    }
    return false;
}

bool Stroke::CanMove(int j) const {
    const int id = PointId(j);
    const int last = Last();
    return id >= 0 && last >= 0 && !SegmentDrawn(id, last) && PathContains(id, last);
}

Stroke::Move Stroke::TryMove(int j) {
    const int id = PointId(j);
    if (id < 0) return Move::NotAPoint;
    if (_points.empty()) {
        _points.push_back(id);
        return Move::Started;
    }
    const int last = _points.back();
    if (!PathContains(id, last)) return Move::NotASegment;
    if (SegmentDrawn(id, last)) return Move::AlreadyDrawn;
    _points.push_back(id);
    return IsComplete() ? Move::Completed : Move::Connected;
}

bool Stroke::Undo() {
    if (_points.size() < 2) return false;
    _points.pop_back();
    // Two points therefore become none, and the next TryMove starts afresh at any valid point.
    if (_points.size() <= 1) _points.clear();
    return true;
}

bool Stroke::Append(int j) {
    const int id = PointId(j);
    if (id < 0) return false;
    _points.push_back(id);
    return true;
}

void Stroke::Assign(std::span<const int> points) {
    _points.clear();
    for (int j : points) Append(j);
}

bool Stroke::IsComplete() const {
    // Counting is enough for tested moves, as each adds an undrawn path segment: the path 0, 1, 2,
    // 0 is complete at four points.
    return !_entryPoints.empty() && _points.size() >= _entryPoints.size();
}
