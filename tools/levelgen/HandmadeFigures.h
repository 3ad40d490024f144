#pragma once

#include <vector>

#include "puzzle/Level.h"

// The opening levels of the normal series, drawn by hand: classic figures that teach the rule
// with 3 to 8 segments. The generator keeps them as they are, in this order.
class HandmadeFigures final {
  public:
    static std::vector<Level> All();
};
