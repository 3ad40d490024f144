#include "puzzle/UIFocus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layers.h"

namespace Korvo {

bool UIFocus::CheckFocus() {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

std::vector<engine::RaycastResult> UIFocus::GetEventSystemRaycastResults() {
    return engine::EventSystem::RaycastAll(engine::EventSystem::PointerPosition());
}

bool UIFocus::IsPointerOverUIElement(const std::vector<engine::RaycastResult>& hits) {
    const int ui = engine::LayerMask::NameToLayer("UI");
    for (const engine::RaycastResult& hit : hits) {
        if (hit.gameObject && hit.gameObject->layer() == ui) return true;
    }
    return false;
}

}  // namespace Korvo
