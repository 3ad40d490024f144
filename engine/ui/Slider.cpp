/*
 * Keeps a value between two limits and lays out a fill and a handle to match. Changes to the
 * value, the limits or the rounding all go through Set, which clamps, stores, updates the visuals
 * and only then notifies, so listeners find everything in place. Pointer input becomes a share of
 * the track's width and takes the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The limits may be in reverse order, as happens briefly when a new minimum of 5 is set while
    // the maximum is still 1; std::clamp needs them sorted.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;  // a NaN would stick: every later comparison fails
    const float next = Clamp(v);
    const bool changed = next != value_;
    value_ = next;
    // Runs even when the value is unchanged, because a moved limit alone shifts its share of the
    // range.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

// The stored value is clamped again, so lowering the maximum from 10 to 5 turns a value of 8 into
// 5 and raises the event.
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::SetFillRect(RectTransform* rt) {
    fill_ = rt;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    handle_ = rt;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        // Anchors carry the value, so the fill follows its parent's size without another update:
        // at 0.25 in a parent 200 wide it spans 50.
        f->SetAnchors({0.f, 0.f}, {t, 1.f});
        f->SetSizeDelta({0.f, 0.f});
        f->SetAnchoredPosition({0.f, 0.f});
    }
    if (RectTransform* h = handle_.get()) {
        // Both x anchors sit at the value, and the size delta is left alone because it holds the
        // handle's width.
        h->SetAnchors({t, 0.f}, {t, 1.f});
        h->SetAnchoredPosition({0.f, 0.f});
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The track is the fill's or the handle's parent rectangle, or the slider's own.
    RectTransform* track = nullptr;
    if (RectTransform* f = fill_.get()) track = f->parentRect();
    if (!track)
        if (RectTransform* h = handle_.get()) track = h->parentRect();
    if (!track) track = rectTransform();
    if (!track) return;
    const Rect r = track->rect();
    if (r.width <= 0.f) return;
    const Vector2 local = track->ScreenToLocal(screen);
    // For a track starting at -100 and 200 wide, local x 50 gives 0.75, which is 7.5 with limits 0
    // and 10.
    SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.f, 1.f));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
