/*
 * Scrolls by writing the content's anchored position and then clamping it, whether the move comes
 * from a drag, the wheel or a normalized position. Measure gives the vertical extents of content
 * and viewport in the viewport's own space, and both the clamp and the normalized position are
 * worked out from them. LateUpdate rebuilds the content's layout before clamping, so the clamp
 * sees the present height, and it skips the clamp while the global change counts stand still.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawnState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return UiComponents::Find<RectTransform>(gameObject());
}

bool ScrollRect::Measure(Extent& e) const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    Vector2 corners[4];
    c->GetScreenCorners(corners);
    const Affine2D toView = v->LocalToScreen().Inverse();
    e.top = -1e30f;
    e.bottom = 1e30f;
    for (const Vector2& p : corners) {
        const float y = toView.Apply(p).y;
        e.top = std::max(e.top, y);
        e.bottom = std::min(e.bottom, y);
    }
    const Rect view = v->rect();
    e.viewBottom = view.y;
    e.viewTop = view.y + view.height;
    return true;
}

void ScrollRect::Clamp() {
    Extent e;
    if (!Measure(e)) return;
    const float height = e.top - e.bottom;
    float dy = 0.f;
    // Short content, or a top that has sunk below the viewport's, is aligned at the top. For a
    // view from -50 to 50, content from -280 to 20 moves up by 30, while content from 100 to 400
    // moves down by 150 in the next branch. That branch is reached only by content taller than the
    // view, so its move cannot pull the top below the view's.
    if (height <= e.viewTop - e.viewBottom || e.top < e.viewTop)
        dy = e.viewTop - e.top;
    else if (e.bottom > e.viewBottom)
        dy = e.viewBottom - e.bottom;
    if (std::fabs(dy) > 1e-4f) {
        RectTransform* c = content_.get();
        // Content units are the viewport's (the content sits directly in it).
        const Vector2 p = c->anchoredPosition();
        c->SetAnchoredPosition({p.x, p.y + dy});
    }
    // Compares with the last position reported, so a change of content height raises the event as
    // well as a scroll does. The initial -1 lies outside 0..1, so the first clamp that can measure
    // reports too.
    const float t = verticalNormalizedPosition();
    if (std::fabs(t - lastNormalized_) > 1e-5f) {
        lastNormalized_ = t;
        onValueChanged.Invoke({0.f, t});
    }
}

float ScrollRect::verticalNormalizedPosition() const {
    Extent e;
    if (!Measure(e)) return 1.f;
    const float range = (e.top - e.bottom) - (e.viewTop - e.viewBottom);
    // Content that fits has no range to divide by and counts as being at the top.
    if (range <= 1e-4f) return 1.f;
    // With content 300 high in a view of 100 the range is 200, so a content top 50 above the
    // view's gives 1 - 50 / 200 = 0.75.
    return std::clamp(1.f - (e.top - e.viewTop) / range, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    Extent e;
    if (!Measure(e) || !std::isfinite(t)) return;
    const float range = (e.top - e.bottom) - (e.viewTop - e.viewBottom);
    if (range <= 0.f) return;
    const float wantedTop = e.viewTop + (1.f - std::clamp(t, 0.f, 1.f)) * range;
    // The move goes through ScrollBy, so it has no effect while vertical scrolling is off.
    ScrollBy(wantedTop - e.top);
}

void ScrollRect::ScrollBy(float dy) {
    RectTransform* c = content_.get();
    if (!c || !vertical_) return;
    const Vector2 p = c->anchoredPosition();
    c->SetAnchoredPosition({p.x, p.y + dy});
    Clamp();
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*data*/) {
    // OnDrag measures from this start and not from the last event, so movement lost to the clamp
    // does not add up: after overshooting an end, the pointer must come back over the excess
    // before the content moves.
    if (RectTransform* c = content_.get()) dragStartContent_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v || !vertical_) return;
    // The whole way from the press, in viewport units: the content follows the finger.
    const Affine2D toView = v->LocalToScreen().Inverse();
    const float dy = toView.Apply(data.position).y - toView.Apply(data.pressPosition).y;
    c->SetAnchoredPosition({dragStartContent_.x, dragStartContent_.y + dy});
    Clamp();
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    // The wheel turned away from the user (positive) shows what lies above.
    ScrollBy(-data.scrollDelta.y * sensitivity_);
}

void ScrollRect::LateUpdate() {
    if (RectTransform* c = content_.get())
        if (auto* layout = UiComponents::FindAny<LayoutGroup, VerticalLayoutGroup, GridLayoutGroup>(
                c->gameObject());
            layout && layout->isActiveAndEnabled())
            layout->Rebuild();
    // Read after the rebuild and before the clamp, so that a layout change made just above is
    // noticed in this same frame.
    const std::uint64_t drawn = DrawnState::version();
    const std::uint64_t shape = Engine::Current().structureVersion();
    if (settled_ && drawn == settledDrawn_ && shape == settledShape_) return;
    Clamp();
    // If the clamp or a listener changed something, the counts have moved on and the next frame
    // clamps again; only a pass that changed nothing settles.
    settled_ = DrawnState::version() == drawn && Engine::Current().structureVersion() == shape;
    settledDrawn_ = drawn;
    settledShape_ = shape;
}

}  // namespace engine
