#include "app/GameScenes.h"

#include "app/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "scenes/GameScenes.h"

namespace strakka_app {

// ---- Plug the game in here --------------------------------------------------------------------
// When src/scenes/ provides RegisterGameScenes(), call it here and return its first scene (the
// splash screen) instead of "Demo". The demo scene may stay registered for --scene Demo.
std::string RegisterScenes() {
    engine::SceneManager::Register(DemoScene::kName, [] { DemoScene::Build(); });
    Korvo::Strakka::RegisterGameScenes();
    return DemoScene::kName;
}
// -----------------------------------------------------------------------------------------------

}  // namespace strakka_app
