#pragma once
// Draws a toggle as a sliding switch: the knob sits right when the toggle is on, left when off,
// and slides there in a tenth of a second when the toggle flips. It is placed at once when the
// switch first appears.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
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
        const float target = toggle_->isOn() ? travel_ : -travel_;
        float x = knob_->anchoredPosition().x;
        if (placed_) {
            const float step = 2.f * travel_ * engine::Time::unscaledDeltaTime() / SLIDE_SECONDS;
            x = x < target ? std::min(target, x + step) : std::max(target, x - step);
        } else {
            x = target;
            placed_ = true;
        }
        knob_->SetAnchoredPosition({x, 0.f});
    }

  private:
    static constexpr float SLIDE_SECONDS = 0.1f;

    engine::Ref<engine::Toggle> toggle_;
    engine::Ref<engine::RectTransform> knob_;
    float travel_ = 0.f;
    bool placed_ = false;
};

}  // namespace Korvo::Strakka
