#pragma once

#include <vector>

#include "core/Vector2Int.h"

// A list of board cells; iterating it yields the coordinates in order.
struct BoardData {
    std::vector<Vector2Int> tiles;

    auto begin() const { return tiles.begin(); }
    auto end() const { return tiles.end(); }
};
