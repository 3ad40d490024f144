/*
 * Converts between board positions and cell coordinates through the pitch, and answers
 * neighbourhood questions about single cells and sets of cells. The set functions build on the
 * four neighbours of one cell and search linearly. Nothing here knows the board's size, so results
 * may lie outside it.
 */
#include "puzzle/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// Banker's rounding: an exact half goes to the even neighbour.
int RoundHalfEven(float v) {
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<int>(std::nearbyint(static_cast<double>(v)));
}
bool Contains(const std::vector<Vector2Int>& set, Vector2Int c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}
}  // namespace

Vector2Int BoxGrid::GetNearestCoordinateForRelativePosition(engine::Vector2 p) const {
    const float pitch = Pitch();
    return {RoundHalfEven(p.x / pitch), RoundHalfEven(p.y / pitch)};
}

engine::Vector2 BoxGrid::GetRelativePositionForCoordinate(Vector2Int c) const {
    return {static_cast<float>(c.x) * Pitch(), static_cast<float>(c.y) * Pitch()};
}

engine::Vector2 BoxGrid::GetRelativePositionForCoordinate(engine::Vector2 c) const {
    return {c.x * Pitch(), c.y * Pitch()};
}

Vector2Int BoxGrid::InverseCoordinate(Vector2Int, Vector2Int relCoordinate) {
    return {-relCoordinate.x, -relCoordinate.y};
}

Vector2Int BoxGrid::RelativeCoordinate(Vector2Int baseCoordinate, Vector2Int relCoordinate,
                                       Vector2Int newBaseCoordinate) {
    // The same cell seen from another base: base (2,3) with offset (1,0) is cell (3,3), which from
    // (1,1) is (2,2).
    return {baseCoordinate.x + relCoordinate.x - newBaseCoordinate.x,
            baseCoordinate.y + relCoordinate.y - newBaseCoordinate.y};
}

std::vector<Vector2Int> BoxGrid::GetAdjacentCoordinates(Vector2Int c) {
    return {{c.x, c.y + 1}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x - 1, c.y}};
}

std::vector<Vector2Int> BoxGrid::GetAdjacentCoordinates(const std::vector<Vector2Int>& set) {
    std::vector<Vector2Int> out;
    for (Vector2Int c : set) {
        for (Vector2Int n : GetAdjacentCoordinates(c)) {
            // For the set (0,0), (1,0) this leaves six cells: the two members drop out as each
            // other's neighbours.
            if (!Contains(set, n) && !Contains(out, n)) out.push_back(n);
        }
    }
    return out;
}

bool BoxGrid::IsAdjacent(Vector2Int a, Vector2Int b) {
    return Contains(GetAdjacentCoordinates(a), b);
}

bool BoxGrid::IsAdjacentCoordinateGroup(const std::vector<Vector2Int>& s1,
                                        const std::vector<Vector2Int>& s2) {
    // The neighbours exclude s1 itself, so a cell found in both sets does not count: two identical
    // sets are not adjacent.
    for (Vector2Int n : GetAdjacentCoordinates(s1)) {
        if (Contains(s2, n)) return true;
    }
    return false;
}

engine::Vector2 BoxGrid::GetCenterOfGravity(const std::vector<Vector2Int>& set) {
    // Without this check the division below would be by zero.
    if (set.empty()) return {};
    double sx = 0, sy = 0;
    for (Vector2Int c : set) {
        sx += c.x;
        sy += c.y;
    }
    const double n = static_cast<double>(set.size());
    return {static_cast<float>(sx / n), static_cast<float>(sy / n)};
}
