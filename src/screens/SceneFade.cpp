/*
 * Chooses between two routes to a scene: the shared transition with its own duration and colour,
 * or a direct LoadLevel with the default duration and the selected theme's colour.
 */
#include "screens/SceneFade.h"

#include "progress/ResourceManager.h"
#include "screens/SceneTransition.h"
#include "screens/SharedUIManager.h"
#include "screens/Transition.h"

namespace Korvo::Strakka {

void SceneFade::To(const std::string& scene) {
    if (Running()) return;
    if (Korvo::SceneTransition* shared = SharedUIManager::Scene()) {
        shared->PerformTransition(scene);
        return;
    }
    Korvo::Transition::LoadLevel(scene, Korvo::SceneTransition::kDefaultDuration, LoadingColor());
}

bool SceneFade::Running() {
    // Transition's canvas doubles as the running flag: while there is one, To drops requests.
    return Korvo::Transition::Canvas() != nullptr;
}

const Theme* SceneFade::SelectedTheme() {
    const auto* shop = ResourceManager::ShopItemScriptObject();
    return shop ? shop->Theme() : nullptr;
}

engine::Color SceneFade::LoadingColor() {
    // A missing catalogue and a catalogue without a selected theme both end in the default colour.
    if (const Theme* theme = SelectedTheme()) return theme->loadingColor;
    return Korvo::SceneTransition::kDefaultColor;
}

}  // namespace Korvo::Strakka
