#pragma once
// One running colour fade: the screen fades to a colour over half the duration, the scene is
// loaded under the cover, and the cover fades away over the other half. The fade's canvas
// survives the scene load it performs and is destroyed at the end.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace Korvo {

class Transition final : public engine::Component {
  public:
    static constexpr int kSortingOrder = 1000;

    // Starts a fade to the scene named `level`; returns the fade.
    static Transition* LoadLevel(const std::string& level, float duration, engine::Color color);
    // The object of the most recently created fade canvas (null once it is gone).
    static engine::GameObject* Canvas();

    // The overlay's current alpha (0 before and after the fade).
    float OverlayAlpha() const;
    const std::string& target() const { return level_; }

  protected:
    void Awake() override;

  private:
    engine::Routine Fade(std::string level, float duration, engine::Color color);

    engine::Ref<engine::Image> m_overlay;
    std::string level_;
};

}  // namespace Korvo
