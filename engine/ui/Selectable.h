#pragma once
// The base of the controls: interactable (and not switched off by a canvas group above it), and
// tints its target graphic for the normal, pressed and disabled states.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, enabled, and allowed by every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    Color normalColor() const { return normalColor_; }
    void SetNormalColor(Color c) {
        normalColor_ = c;
        ApplyTint();
    }
    Color pressedColor() const { return pressedColor_; }
    void SetPressedColor(Color c) {
        pressedColor_ = c;
        ApplyTint();
    }
    Color disabledColor() const { return disabledColor_; }
    void SetDisabledColor(Color c) {
        disabledColor_ = c;
        ApplyTint();
    }

    RectTransform* rectTransform() const;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

  protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTint();

  private:
    Ref<Graphic> targetGraphic_;
    Color normalColor_ = Color::White();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    // What the tint was last worked out from: it changes only when these do.
    std::uint64_t tintedAtStructure_ = 0;
    std::uint64_t tintedAtGroups_ = 0;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
