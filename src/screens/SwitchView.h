#pragma once
// Draws a toggle as a sliding switch: the knob sits right when the toggle is on, left when off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Korvo::Strakka {

class SwitchView final : public engine::Component {
  public:
    void Wire(engine::Toggle* toggle, engine::RectTransform* knob, float travel) {
        toggle_ = toggle;
        knob_ = knob;
        travel_ = travel;
    }

  protected:
    void LateUpdate() override {
        if (!toggle_ || !knob_) return;
        knob_->SetAnchoredPosition({toggle_->isOn() ? travel_ : -travel_, 0.f});
    }

  private:
    engine::Ref<engine::Toggle> toggle_;
    engine::Ref<engine::RectTransform> knob_;
    float travel_ = 0.f;
};

}  // namespace Korvo::Strakka
