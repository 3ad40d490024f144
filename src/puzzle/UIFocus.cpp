#include "puzzle/UIFocus.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layers.h"

namespace Korvo {

bool UIFocus::CheckFocus() {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

std::vector<engine::RaycastResult> UIFocus::GetEventSystemRaycastResults() {
    // The pointer is the first touch while one is down, else the mouse.
    const engine::Vector2 pointer = engine::Input::touchCount() > 0
                                        ? engine::Input::GetTouch(0).position
                                        : engine::Input::mousePosition().xy();
    return engine::EventSystem::RaycastAll(pointer);
}

bool UIFocus::IsPointerOverUIElement(const std::vector<engine::RaycastResult>& hits) {
    const int ui = engine::LayerMask::NameToLayer("UI");
    for (const engine::RaycastResult& hit : hits) {
        if (hit.gameObject && hit.gameObject->layer() == ui) return true;
    }
    return false;
}

}  // namespace Korvo
