/*
 * Keeps a control's tint in step with its state. Setters and pointer handlers change a field and
 * then call ApplyTint, which lets disabled win over pressed and pressed over normal. ApplyTint
 * also stores the two global version counts it worked from, and LateUpdate tints again when either
 * has moved on.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    // A graphic assigned beforehand is kept; the object's own is only the fallback.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Otherwise a control switched off in mid-press would still count as pressed when enabled
    // again.
    pressed_ = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    // Only a change above it (a canvas group, an object moved or switched off) can change what
    // the state is without this control hearing of it.
    if (tintedAtStructure_ == Engine::Current().structureVersion() &&
        tintedAtGroups_ == CanvasGroup::SettingsVersion())
        return;
    ApplyTint();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep the last state's tint, since no later ApplyTint reaches
    // it.
    if (Graphic* old = targetGraphic_.get()) old->SetTint(Color::White());
    targetGraphic_ = g;
    ApplyTint();
}

RectTransform* Selectable::rectTransform() const {
    return UiComponents::Find<RectTransform>(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

// Has no interactable check, so a press ends even if the control was disabled while held.
void Selectable::OnPointerUp(const PointerEventData& /*data*/) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    // The counts are stored before the check for a graphic, so a control without one does not
    // repeat this work each frame.
    if (Engine* e = Engine::TryCurrent()) tintedAtStructure_ = e->structureVersion();
    tintedAtGroups_ = CanvasGroup::SettingsVersion();
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(disabledColor_);
    else if (pressed_)
        g->SetTint(pressedColor_);
    else
        g->SetTint(normalColor_);
}

}  // namespace engine
