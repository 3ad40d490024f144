#pragma once
// A button: a click (press and release on it) while interactable raises onClick.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
  public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // What a click does, for code that presses the button itself.
    void Press();
};

}  // namespace engine
