#pragma once
// A gentle pulse on the next level's tile: its object breathes between 100 % and 100 % +
// `amplitude` of its size, once every `period` seconds.
#include "engine/core/Component.h"

namespace Korvo::Strakka::Menu {

class TilePulse final : public engine::Component {
  public:
    float amplitude = 0.08f;
    float period = 1.2f;

  protected:
    void OnEnable() override { phase_ = 0.f; }
    void Update() override;
    void OnDisable() override;

  private:
    float phase_ = 0.f;
};

}  // namespace Korvo::Strakka::Menu
