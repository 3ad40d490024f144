#pragma once

#include "engine/core/Color.h"
#include "progress/Item.h"

namespace Korvo::Strakka {

// The colour of the drawn stroke and of the board's points.
class Line final : public Item {
  public:
    engine::Color lineColor{1.f, 1.f, 1.f, 1.f};
};

}  // namespace Korvo::Strakka
