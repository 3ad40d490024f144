#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/ILevel.h"
#include "core/Vector2Int.h"

// The player's stroke over one level, as point indices: the rules of the puzzle without any
// drawing. A move goes from the stroke's end to another point and is accepted only along a
// segment of the solution path that the stroke has not drawn yet; the stroke is complete once it
// holds as many points as the path has entries.
//
// Points with the same coordinates are one point (they share one piece on the board), and a
// point the caller cannot place is no point at all: moves to it are refused and the path's
// segments through it do not exist. A point is always named by the first index of its
// coordinates, so Points() holds those first indices.
class Stroke final {
  public:
    // What a move did, or why it was refused.
    enum class Move {
        Started,      // the stroke was empty: the point is its first point
        Connected,    // accepted; the stroke is not complete yet
        Completed,    // accepted, and the stroke is now complete
        NotAPoint,    // the index names no point of the level (or one that was not placed)
        NotASegment,  // the level's path has no segment between the end and the point
        AlreadyDrawn  // the segment is in the stroke already, in either direction
    };
    static bool Accepted(Move m) {
        return m == Move::Started || m == Move::Connected || m == Move::Completed;
    }

    // Which grid coordinates can hold a point (all of them when empty).
    using Placeable = std::function<bool(Vector2Int)>;

    Stroke() = default;
    explicit Stroke(const ILevel& level, const Placeable& placeable = {});

    // Tries the move from the stroke's end to point j (the first point when the stroke is
    // empty); the stroke grows only when the move is accepted.
    Move TryMove(int j);
    // Whether the move from the end to point j would be accepted (the stroke must not be empty).
    bool CanMove(int j) const;
    // Removes the last point; a lone start point left behind goes as well. False (and nothing
    // changes) when the stroke holds fewer than two points.
    bool Undo();
    // Appends point j without the acceptance test (a hint drawing its stretch); false for no point.
    bool Append(int j);
    // The stroke becomes exactly these points (a hint replacing a stroke that went another way).
    void Assign(std::span<const int> points);
    void Clear() { _points.clear(); }

    // The stroke holds at least as many points as the path has entries (never for an empty path).
    bool IsComplete() const;
    bool Empty() const { return _points.empty(); }
    std::size_t Size() const { return _points.size(); }
    // The stroke's end; -1 when it is empty.
    int Last() const { return _points.empty() ? -1 : _points.back(); }
    const std::vector<int>& Points() const { return _points; }

    // The level's path, with each entry named as Points() names it (-1 for an entry that is no
    // point).
    std::size_t PathSize() const { return _entryPoints.size(); }
    int PointOfEntry(std::size_t entry) const {
        return entry < _entryPoints.size() ? _entryPoints[entry] : -1;
    }
    // The name of point index j (its first index), or -1 when j is no point.
    int PointId(int j) const;

    // Whether the segment between points a and b is drawn / belongs to the path.
    bool SegmentDrawn(int a, int b) const;
    bool PathContains(int a, int b) const;

  private:
    std::vector<int> _ids;          // point index -> its name, or -1
    std::vector<int> _entryPoints;  // path entry -> point name, or -1
    std::vector<int> _points;
};
