/*
 * Lays out a group's children, skipping the work while the last result still holds. Rebuild asks
 * LayoutStands first; if that fails, it gathers the active children, lets the derived class's
 * Arrange position them, may fit its own height, and ends with Remember. That snapshot is what the
 * next LayoutStands compares against.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

// The structure version is checked before any stored pointer is followed, since a change of
// structure may have left them dangling.
bool LayoutGroup::LayoutStands(const RectTransform& self) {
    // The children and the nested groups are the same objects while the scene keeps its shape.
    if (!laidOut_ || settingsChanged_ || laidOutAt_ != Engine::Current().structureVersion() ||
        self_ != &self)
        return false;
    if (stood_ && stoodAt_ == DrawnState::version()) return true;
    // Nested groups may resize themselves here, so they run before the comparison that would
    // notice it.
    for (LayoutGroup* nested : nested_) nested->Rebuild();
    if (!Same(self.rect(), selfRect_)) return false;
    for (const Placed& p : placed_) {
        const RectTransform& rt = *p.rect;
        if (!Same(rt.anchorMin(), p.anchorMin) || !Same(rt.anchorMax(), p.anchorMax) ||
            !Same(rt.pivot(), p.pivot) || !Same(rt.anchoredPosition(), p.position) ||
            !Same(rt.sizeDelta(), p.size))
            return false;
    }
    stood_ = true;
    // Read again after the nested rebuilds, so that changes they made are already counted.
    stoodAt_ = DrawnState::version();
    return true;
}

void LayoutGroup::Remember(const RectTransform& self) {
    placed_.clear();
    for (RectTransform* rt : children_)
        placed_.push_back({rt, rt->anchorMin(), rt->anchorMax(), rt->pivot(),
                           rt->anchoredPosition(), rt->sizeDelta()});
    self_ = const_cast<RectTransform*>(&self);
    // Taken after the height fit, so the group's own resizing does not count as a change.
    selfRect_ = self.rect();
    // Placing the children changes no object or component: the version read before still holds.
    laidOutAt_ = Engine::Current().structureVersion();
    laidOut_ = true;
    settingsChanged_ = false;
    // The next call makes the full comparison once before relying on the version alone.
    stood_ = false;
}

void LayoutGroup::Rebuild() {
    auto* self = UiComponents::Find<RectTransform>(gameObject());
    if (!self) return;
    if (LayoutStands(*self)) return;
    children_.clear();
    nested_.clear();
    for (const auto& child : gameObject().children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        if (auto* nested =
                UiComponents::FindAny<LayoutGroup, VerticalLayoutGroup, GridLayoutGroup>(*child);
            nested && nested->enabled()) {
            nested->Rebuild();
            nested_.push_back(nested);
        }
        if (auto* rt = UiComponents::Find<RectTransform>(*child)) children_.push_back(rt);
    }
    const Rect r = self->rect();
    const Vector2 inner{r.width - padding_.left - padding_.right,
                        r.height - padding_.top - padding_.bottom};
    const float used = Arrange(children_, inner);
    if (fitContentHeight_) {
        const float wanted = used + padding_.top + padding_.bottom;
        const Vector2 delta = self->sizeDelta();
        // Adding the difference works for stretched anchors too: at height 100 with 140 wanted, a
        // delta of -20 becomes 20.
        self->SetSizeDelta({delta.x, delta.y + (wanted - r.height)});
    }
    Remember(*self);
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) const {
    const Vector2 pivot = child.pivot();
    child.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    child.SetSizeDelta(size);
    // Anchored at the parent's top-left with y up, so going down is negative. With padding 10, x
    // 0, y 50, size 100 by 40 and a centred pivot, the position is (60, -80).
    child.SetAnchoredPosition(
        {padding_.left + x + pivot.x * size.x, -(padding_.top + y + (1.f - pivot.y) * size.y)});
}

}  // namespace engine
