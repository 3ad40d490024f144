#pragma once
// A portrait column for screens laid out for the 1080 x 1920 reference: on a screen of another
// shape (a wide or a short window), the column keeps its size and shrinks as a whole to fit,
// centred, instead of letting its parts run into each other.
#include "engine/core/Component.h"

namespace Korvo::Strakka {

class PortraitFrame final : public engine::Component {
  public:
    static constexpr float kWidth = 1080.f;
    static constexpr float kHeight = 1920.f;

  protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    void Fit();
};

}  // namespace Korvo::Strakka
