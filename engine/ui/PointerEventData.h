#pragma once
// What the event system tells a handler about the primary pointer. Positions in screen pixels,
// origin bottom-left, y up.
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // now
    Vector2 delta;          // since the previous event
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // wheel notches, for scroll events
    bool dragging = false;
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost object under the pointer
};

}  // namespace engine
