#pragma once

#include <vector>

#include "core/Vector2Int.h"
#include "engine/core/Vector2.h"

// Grid arithmetic of a square board: cells of TileSize with Spacing between them, coordinate
// (0, 0) at the board's centre.
class BoxGrid final {
  public:
    BoxGrid(float tileSize, float spacing) : _tileSize(tileSize), _spacing(spacing) {}

    float TileSize() const { return _tileSize; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    // Distance between neighbouring cell centres.
    float Pitch() const { return _tileSize + _spacing; }

    // Nearest cell to a point relative to the board's centre; halves round to even. Not clamped.
    Vector2Int GetNearestCoordinateForRelativePosition(engine::Vector2 p) const;
    engine::Vector2 GetRelativePositionForCoordinate(Vector2Int c) const;
    engine::Vector2 GetRelativePositionForCoordinate(engine::Vector2 c) const;

    static Vector2Int InverseCoordinate(Vector2Int baseCoordinate, Vector2Int relCoordinate);
    static Vector2Int RelativeCoordinate(Vector2Int baseCoordinate, Vector2Int relCoordinate,
                                         Vector2Int newBaseCoordinate);
    // Up, right, down, left.
    static std::vector<Vector2Int> GetAdjacentCoordinates(Vector2Int c);
    // The neighbours of a set that lie outside it, first occurrence kept.
    static std::vector<Vector2Int> GetAdjacentCoordinates(const std::vector<Vector2Int>& set);
    static bool IsAdjacent(Vector2Int a, Vector2Int b);
    static bool IsAdjacentCoordinateGroup(const std::vector<Vector2Int>& s1,
                                          const std::vector<Vector2Int>& s2);
    static engine::Vector2 GetCenterOfGravity(const std::vector<Vector2Int>& set);

  private:
    float _tileSize;
    float _spacing;
};
