#pragma once
// An on/off switch: a click flips isOn, shows or hides its check mark graphic and raises
// onValueChanged with the new state.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable {
  public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(const PointerEventData& data) override;

  private:
    void ShowState();

    Ref<Graphic> graphic_;
    bool isOn_ = false;
};

}  // namespace engine
