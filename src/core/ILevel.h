#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector2Int.h"

// Read-only view of one level: the figure's points and the solution path over them.
// The icon is the name of a sprite ("dot", "star", ...); empty means none.
class ILevel {
  public:
    virtual ~ILevel() = default;

    // The figure's points; an absent list reads as empty (see HasPointList).
    virtual const std::vector<Vector2Int>& Points() const = 0;
    // The solution path: indices into Points in drawing order; N segments give N + 1 entries.
    virtual const std::vector<std::int32_t>& Line() const = 0;
    virtual std::int32_t LevelNo() const = 0;
    virtual const std::string& PieceIcon() const = 0;
    // What the figure shows ("house", "fish"); the game ignores it, the tools show it.
    virtual const std::string& Name() const {
        static const std::string none;
        return none;
    }

    // A level built without lists has none at all, which is not the same as empty lists.
    virtual bool HasPointList() const = 0;
    virtual bool HasLineList() const = 0;
};
