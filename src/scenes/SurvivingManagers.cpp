#include "scenes/SurvivingManagers.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/AudioManager.h"
#include "monetization/AdsManager.h"
#include "monetization/FirebaseManager.h"
#include "progress/GameManager.h"
#include "progress/ProgressAssets.h"
#include "progress/ResourceManager.h"
#include "scenes/GameSetup.h"
#include "scenes/ServiceWiring.h"
#include "scenes/SharedScreens.h"
#include "shop/Colors.h"

namespace Korvo::Strakka {

SurvivingManagers::Made SurvivingManagers::Ensure(engine::Engine& e, const GameServices& services) {
    Made made;
    SceneContext& context = made.context;
    GameSetup::EnsureTold();
    ProgressAssets::RegisterLoaders();
    e.BeginBuild();
    // What an earlier scene made survived the scene load; the first scene makes them.
    ResourceManager* resources = ResourceManager::InstanceIfAny();
    if (!resources) {
        resources = engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
        // No screen draws from the palette yet; reading it here still reports a damaged
        // Colors.json at start rather than never.
        Colors::Default();
    }
    // A stand-in made by an earlier lookup (the level editor's scene fade asks for the theme's
    // colour) holds no assets: the game's scenes need the shipped ones all the same.
    if (!resources->HoldsAssets()) resources->AssignDefaultAssets();
    Korvo::FirebaseManager* analytics = Korvo::FirebaseManager::InstanceIfAny();
    if (!analytics) {
        analytics =
            engine::GameObject::Create("FirebaseManager")->AddComponent<Korvo::FirebaseManager>();
        analytics->SetAnalytics(services.analytics);
    }
    context.analytics = analytics;
    MyGame::GameManager* game = MyGame::GameManager::InstanceIfAny();
    if (!game)
        game = engine::GameObject::Create("GameManager")->AddComponent<MyGame::GameManager>();
    context.game = game;
    ServiceWiring::AddSurvivingManagers(services, context);
    made.popups = SharedScreens::EnsureManagers(context);
    e.EndBuild();
    return made;
}

}  // namespace Korvo::Strakka
