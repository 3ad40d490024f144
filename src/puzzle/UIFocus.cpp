#include "puzzle/UIFocus.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layers.h"

namespace Korvo {

namespace {
// The pointer is the first touch while one is down, else the mouse.
engine::Vector2 Pointer() {
    return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                           : engine::Input::mousePosition().xy();
}
}  // namespace

bool UIFocus::CheckFocus() {
    // Asked every frame: the hits go into a list kept from frame to frame.
    static std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAll(Pointer(), hits);
    return IsPointerOverUIElement(hits);
}

std::vector<engine::RaycastResult> UIFocus::GetEventSystemRaycastResults() {
    return engine::EventSystem::RaycastAll(Pointer());
}

bool UIFocus::IsPointerOverUIElement(const std::vector<engine::RaycastResult>& hits) {
    const int ui = engine::LayerMask::NameToLayer("UI");
    for (const engine::RaycastResult& hit : hits) {
        if (hit.gameObject && hit.gameObject->layer() == ui) return true;
    }
    return false;
}

}  // namespace Korvo
