#include "puzzle/UIFocus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layers.h"

namespace Korvo {

bool UIFocus::CheckFocus() {
    // The event system's decision of this frame: one raycast a frame, whoever asks. Without an
    // event system nothing routes the pointer to the UI, so nothing is over it.
    const engine::EventSystem* events = engine::EventSystem::current();
    const int ui = engine::LayerMask::NameToLayer("UI");
    if (!events || ui < 0) return false;
    return (events->PointerOverLayers() & (1u << ui)) != 0;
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
