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
    ResourceManager* resources = engine::FindObjectOfType<ResourceManager>();
    if (!resources) {
        resources = engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
        // No screen draws from the palette yet; reading it here still reports a damaged
        // Colors.json at start rather than never.
        Colors::Default();
    }
    // A stand-in made by an earlier lookup (the level editor's scene fade asks for the theme's
    // colour) holds no assets: the game's scenes need the shipped ones all the same.
    if (!resources->HoldsAssets()) resources->AssignDefaultAssets();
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
