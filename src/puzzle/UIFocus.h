#pragma once

#include <vector>

#include "engine/ui/RaycastResult.h"

namespace Korvo {

// Whether the pointer is over a user-interface element, so that drawing ignores touches on
// buttons and panels.
class UIFocus final {
  public:
    UIFocus() = delete;
    // The one decision of the frame: whether the primary pointer is over an element on the "UI"
    // layer, as the event system found it once this frame. The board, the tap router and the
    // editor board all ask this.
    static bool CheckFocus();
    // Every user-interface element under the pointer, front to back.
    static std::vector<engine::RaycastResult> GetEventSystemRaycastResults();
    // True when any hit lies on the layer named "UI".
    static bool IsPointerOverUIElement(const std::vector<engine::RaycastResult>& hits);
};

}  // namespace Korvo
