#include "app/GameScenes.h"

#include "app/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "scenes/GameScenes.h"

namespace strakka_app {

// ---- The game's scenes -------------------------------------------------------------------------
// Registers the game's scenes and returns the first one a player sees. The toolkit's demo scene
// stays registered for --scene Demo.
std::string RegisterScenes(const Korvo::Strakka::GameServices& services) {
    engine::SceneManager::Register(DemoScene::kName, [] { DemoScene::Build(); });
    Korvo::Strakka::RegisterGameScenes(services);
    return Korvo::Strakka::FirstGameScene();
}
// -----------------------------------------------------------------------------------------------

}  // namespace strakka_app
