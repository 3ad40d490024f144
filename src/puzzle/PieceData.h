#pragma once

#include <cstddef>
#include <functional>

#include "core/Vector2Int.h"

// What the board needs to place one piece: the cell it goes on.
struct PieceData {
    Vector2Int coordinate;

    friend bool operator==(const PieceData&, const PieceData&) = default;
};

template <>
struct std::hash<PieceData> {
    std::size_t operator()(const PieceData& d) const noexcept {
        return std::hash<Vector2Int>{}(d.coordinate);
    }
};
