/*
 * Both overloads hand this component's duration and colour to Transition; only the source of the
 * scene name differs.
 */
#include "screens/SceneTransition.h"

#include "screens/Transition.h"

namespace Korvo {

void SceneTransition::PerformTransition() {
    Transition::LoadLevel(scene, duration, color);
}

void SceneTransition::PerformTransition(const std::string& sceneName) {
    Transition::LoadLevel(sceneName, duration, color);
}

}  // namespace Korvo
