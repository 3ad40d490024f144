#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// A cell coordinate on the board grid: x grows to the right, y upwards, (0, 0) is the centre.
struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

template <>
struct std::hash<Vector2Int> {
    std::size_t operator()(const Vector2Int& v) const noexcept {
        const auto packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                            static_cast<std::uint32_t>(v.y);
        return std::hash<std::uint64_t>{}(packed);
    }
};
