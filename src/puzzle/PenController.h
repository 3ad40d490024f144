#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "framework/MyBehaviour.h"

namespace Korvo::Strakka {

// The pen picture that follows the finger while the player draws, showing the selected pen.
class PenController final : public Korvo::MyBehaviour {
  public:
    using IconSource = std::function<engine::SpritePtr()>;

    // Where the selected pen's icon comes from (none: the pen shows nothing).
    void SetIconSource(IconSource source) { _iconSource = std::move(source); }

    engine::Vector3 position() const;
    // Moves the pen to (x, y, 0) and shows the selected pen's icon, or nothing without one.
    void SetPosition(engine::Vector3 point);

  private:
    IconSource _iconSource;
};

}  // namespace Korvo::Strakka
