#include "screens/CardFit.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Korvo::Strakka {

void CardFit::Fit() {
    auto* own = GetComponent<engine::RectTransform>();
    if (own == nullptr || size_.x <= 0.f || size_.y <= 0.f) return;
    const engine::Rect area = own->rect();
    // The card is centred: each half must fit its half of the screen. Cards up to the common
    // height share one scale, so popups on one screen keep one size of text.
    const float half = std::max(size_.y, COMMON_HEIGHT) * 0.5f;
    const float up = (area.height * 0.5f - TOP_MARGIN) / half;
    const float down = (area.height * 0.5f - BOTTOM_MARGIN) / half;
    const float across = (area.width - 2.f * SIDE_MARGIN) / size_.x;
    scale_ = std::clamp(std::min({up, down, across}), 0.3f, 1.f);
    for (auto& part : parts_)
        if (part) part->transform().SetLocalScale({scale_, scale_, 1.f});
}

}  // namespace Korvo::Strakka
