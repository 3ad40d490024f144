/*
 * Fits the column to its parent on waking and again in each LateUpdate, so it follows a parent
 * that changes size.
 */
#include "screens/PortraitFrame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Korvo::Strakka {

void PortraitFrame::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Transform* parent = transform().parent();
    auto* outer = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || outer == nullptr) return;
    const engine::Rect area = outer->rect();
    // A 1920 x 1080 parent gives min(1, 1.78, 0.56) = 0.56; the 1 stops a larger parent from
    // enlarging the column.
    const float scale = std::min({1.f, area.width / kWidth, area.height / kHeight});
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({kWidth, kHeight});
    rect->SetAnchoredPosition({0.f, 0.f});
    // A parent with no area gives 0, and the previous scale is then kept.
    if (scale > 0.f) transform().SetLocalScale({scale, scale, 1.f});
}

}  // namespace Korvo::Strakka
