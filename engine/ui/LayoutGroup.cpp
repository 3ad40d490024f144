#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void LayoutGroup::Rebuild() {
    auto* self = UiComponents::Find<RectTransform>(gameObject());
    if (!self) return;
    children_.clear();
    for (const auto& child : gameObject().children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        if (auto* nested =
                UiComponents::FindAny<LayoutGroup, VerticalLayoutGroup, GridLayoutGroup>(*child);
            nested && nested->enabled())
            nested->Rebuild();
        if (auto* rt = UiComponents::Find<RectTransform>(*child)) children_.push_back(rt);
    }
    const Rect r = self->rect();
    const Vector2 inner{r.width - padding_.left - padding_.right,
                        r.height - padding_.top - padding_.bottom};
    const float used = Arrange(children_, inner);
    if (fitContentHeight_) {
        const float wanted = used + padding_.top + padding_.bottom;
        const Vector2 delta = self->sizeDelta();
        self->SetSizeDelta({delta.x, delta.y + (wanted - r.height)});
    }
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) const {
    const Vector2 pivot = child.pivot();
    child.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition(
        {padding_.left + x + pivot.x * size.x, -(padding_.top + y + (1.f - pivot.y) * size.y)});
}

}  // namespace engine
