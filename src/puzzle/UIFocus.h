#pragma once

#include <vector>

#include "engine/ui/RaycastResult.h"

namespace Korvo {

// Whether the pointer is over a user-interface element, so that drawing ignores touches on
// buttons and panels.
class UIFocus final {
  public:
    UIFocus() = delete;
    static bool CheckFocus();
    // Every user-interface element under the pointer, front to back.
    static std::vector<engine::RaycastResult> GetEventSystemRaycastResults();
    // True when any hit lies on the layer named "UI".
    static bool IsPointerOverUIElement(const std::vector<engine::RaycastResult>& hits);
};

}  // namespace Korvo
