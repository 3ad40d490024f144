#include "scenes/SurvivingManagers.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "monetization/FirebaseManager.h"
#include "progress/GameManager.h"
#include "progress/ProgressAssets.h"
#include "progress/ResourceManager.h"
#include "scenes/GameSetup.h"
#include "scenes/ServiceWiring.h"
#include "scenes/SharedScreens.h"
#include "shop/Colors.h"

namespace Korvo::Strakka {

void SurvivingManagers::Ensure(const GameServices& services) {
    GameSetup::EnsureTold();
    ProgressAssets::RegisterLoaders();
    engine::Engine& e = engine::Engine::Current();
    e.BeginBuild();
    if (!engine::FindObjectOfType<ResourceManager>()) {
        engine::GameObject* go = engine::GameObject::Create("ResourceManager");
        go->AddComponent<ResourceManager>()->AssignDefaultAssets();
        // No screen draws from the palette yet; reading it here still reports a damaged
        // Colors.json at start rather than never.
        Colors::Default();
    }
    if (!engine::FindObjectOfType<Korvo::FirebaseManager>()) {
        engine::GameObject::Create("FirebaseManager")
            ->AddComponent<Korvo::FirebaseManager>()
            ->SetAnalytics(services.analytics);
    }
    if (!engine::FindObjectOfType<MyGame::GameManager>()) {
        engine::GameObject::Create("GameManager")->AddComponent<MyGame::GameManager>();
    }
    ServiceWiring::AddSurvivingManagers(services);
    SharedScreens::EnsureManagers();
    e.EndBuild();
}

}  // namespace Korvo::Strakka
