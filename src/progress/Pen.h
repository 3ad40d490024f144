#pragma once

#include "progress/Item.h"

namespace Korvo::Strakka {

// The image that follows the finger while drawing. Pen 0 draws none.
class Pen final : public Item {
  public:
    engine::SpritePtr penIcon() const { return id != 0 ? icon : nullptr; }
};

}  // namespace Korvo::Strakka
