#pragma once
// Where a new UI element goes in its parent: anchors, pivot, anchored position and size delta
// in one value, for the builder helpers.
#include "engine/core/Vector2.h"

namespace engine {

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.f, 100.f};
    Vector2 pivot{0.5f, 0.5f};

    // A fixed size at an anchor point of the parent (its centre by default), offset by `position`.
    static RectLayout At(Vector2 position, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
        return {anchor, anchor, position, size, {0.5f, 0.5f}};
    }
    // Fills the parent, inset by `inset` on every side.
    static RectLayout Fill(float inset = 0.f) {
        return {{0.f, 0.f}, {1.f, 1.f}, {}, {-2.f * inset, -2.f * inset}, {0.5f, 0.5f}};
    }
    // Spans between two anchor points of the parent, with no offset.
    static RectLayout Anchored(Vector2 min, Vector2 max) {
        return {min, max, {}, {}, {0.5f, 0.5f}};
    }
};

}  // namespace engine
