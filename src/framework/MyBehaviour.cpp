#include "framework/MyBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Korvo {

void MyBehaviour::SetTakesTaps(bool on) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        if (on) return;  // no group: everything below takes taps already
        group = gameObject().AddComponent<engine::CanvasGroup>();
    }
    group->SetInteractable(on);
}

}  // namespace Korvo
