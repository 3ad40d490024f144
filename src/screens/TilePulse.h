#pragma once
// A gentle pulse on the next level's tile: its object breathes between 100 % and 100 % +
// `amplitude` of its size, once every `period` seconds, `breaths` times each time it is shown,
// then rests at its own size. A pulse that never ends would change every frame, and every frame
// of the list would have to be drawn; at rest the screen repeats and costs next to nothing.
#include "engine/core/Component.h"

namespace Korvo::Strakka::Menu {

class TilePulse final : public engine::Component {
  public:
    float amplitude = 0.08f;
    float period = 1.2f;
    int breaths = 3;

    bool resting() const { return done_ >= breaths; }

  protected:
    void OnEnable() override {
        phase_ = 0.f;
        done_ = 0;
    }
    void Update() override;
    void OnDisable() override;

  private:
    float phase_ = 0.f;
    int done_ = 0;  // breaths finished since it was shown
};

}  // namespace Korvo::Strakka::Menu
