#include "puzzle/UIFocus.h"

#if __has_include("engine/ui/EventSystem.h")
#include "engine/ui/EventSystem.h"
#define STRAKKA_HAS_UI 1
#endif

namespace Korvo {

bool UIFocus::CheckFocus() {
#ifdef STRAKKA_HAS_UI
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject();
#else
    return false;
#endif
}

}  // namespace Korvo
