#include "scenes/ServiceWiring.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ScreenShotManager.h"
#include "monetization/AdsManager.h"
#include "monetization/AppRating.h"
#include "monetization/FcmManager.h"
#include "monetization/FirebaseManager.h"
#include "monetization/GameSettings.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/GameManager.h"
#include "progress/ResourceManager.h"
#include "screens/ConsentPanel.h"

namespace Korvo::Strakka {
namespace {

// A game scene entered straight from the command line has had no splash: it asks for the
// app-open ad the splash would have asked for (once per run either way).
class AppOpenRequest final : public engine::Component {
  protected:
    void Start() override { AdsManager::ShowOpenOnce(); }
};

}  // namespace

void ServiceWiring::AddSurvivingManagers(const GameServices& services, SceneContext& context) {
    // What an earlier scene made survived the scene load; the first scene makes them.
    AdsManager* ads = AdsManager::InstanceIfAny();
    if (!ads) {
        ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->SetNetwork(services.ads);
        ads->SetDrawSeed(services.adSeed);
    }
    context.ads = ads;
    ads->SetAnalytics(context.analytics.get());
    if (Korvo::FirebaseManager* firebase = context.analytics.get()) {
        if (services.ads) firebase->SetAdNetwork(services.ads);
    }
    if (!ScreenShotManager::Instance()) {
        engine::GameObject::Create("ScreenShotManager")
            ->AddComponent<ScreenShotManager>()
            ->SetCapture(services.capture);
    }
}

ConsentPanel* ServiceWiring::AddSceneManagers(engine::Engine& e, const GameServices& services,
                                              SceneContext& context, bool keepForTheRun) {
    // The splash's services stay for the whole run: one remote fetch, whose answer (the ads and
    // internet-check switch) the menu and the game scene still read.
    if (auto* kept = Korvo::MyRemoteConfig::InstanceIfAny()) {
        context.remoteConfig = kept;
        if (services.ads && !AdsManager::HaveSetupConsent())
            return ConsentPanel::Create(context.ads.get());
        return nullptr;
    }
    const GameSettings* settings = GameSettings::Default();
    e.BeginBuild();  // the remote configuration starts at creation: hand it its service first
    engine::GameObject* go = engine::GameObject::Create("Services");
    if (keepForTheRun) engine::Object::DontDestroyOnLoad(go);
    auto* remote = go->AddComponent<Korvo::MyRemoteConfig>();
    remote->SetService(services.remoteConfig);
    remote->SetAdsManager(context.ads.get());
    context.remoteConfig = remote;
    // The banner waits until the player is past the splash (the menu or a level).
    remote->SetGameStateReady(
        [] { return MyGame::GameManager::GameState() != MyGame::GameState::Idle; });
    go->AddComponent<FcmManager>()->SetServices(services.messaging, services.permissions,
                                                settings ? settings->messagingTopic : "");
    go->AddComponent<Korvo::AppRating>()->SetServices(services.review,
                                                      settings ? settings->androidPackage : "");
    if (!keepForTheRun) go->AddComponent<AppOpenRequest>();
    if (MyGame::GameManager* manager = context.game.get()) {
        manager->SetRating(go->GetComponent<Korvo::AppRating>());
        manager->SetRemoteConfig(remote);
    }
    e.EndBuild();
    if (services.ads && !AdsManager::HaveSetupConsent())
        return ConsentPanel::Create(context.ads.get());
    return nullptr;
}

bool ServiceWiring::SpendHintOrOfferAd() {
    if (ResourceManager::Hints() > 0) {
        ResourceManager::SetHints(ResourceManager::Hints() - 1);
        return true;
    }
    AdsManager::ShowReward("BuyHint",
                           [](bool) { ResourceManager::SetHints(ResourceManager::Hints() + 1); });
    return false;
}

}  // namespace Korvo::Strakka
