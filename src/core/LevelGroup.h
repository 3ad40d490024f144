#pragma once

#include <string>
#include <vector>

#include "core/Level.h"

// A named group of levels kept for the level editor; iterating it yields its levels in order.
struct LevelGroup {
    std::string id;
    std::string name;
    std::vector<Level> levels;

    auto begin() const { return levels.begin(); }
    auto end() const { return levels.end(); }
};
