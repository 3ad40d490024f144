/*
 * Climbs from an object through its parents and refuses interaction at the first enabled group
 * that is not interactable; one ignoring parent groups ends the climb.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->parentObject()) {
        const CanvasGroup* group = UiComponents::Find<CanvasGroup>(*go);
        if (!group || !group->enabled()) continue;
        if (!group->interactable()) return false;
        if (group->ignoreParentGroups()) break;
    }
    return true;
}

}  // namespace engine
