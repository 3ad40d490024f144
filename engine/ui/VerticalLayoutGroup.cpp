/*
 * Places children at a running y and returns the total height, 0 when there are none.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

float VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 inner) {
    float y = 0.f;
    const int h = HorizontalPart(childAlignment());
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Rect r = child.rect();
        const Vector2 size{controlWidth_ ? inner.x : r.width, r.height};
        const float x = h == 0 ? 0.f : (h == 1 ? (inner.x - size.x) * 0.5f : inner.x - size.x);
        Place(child, x, y, size);
        y += size.y;
        // No gap follows the last child: heights 10 and 20 with spacing 5 start at 0 and 15 and
        // return 35.
        if (i + 1 < children.size()) y += spacing_;
    }
    return y;
}

}  // namespace engine
