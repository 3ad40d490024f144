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
#include "progress/ResourceManager.h"
#include "screens/ConsentPanel.h"

namespace Korvo::Strakka {
namespace {

// Stands in for the end of the loading screen, which asks for the app-open ad once per run.
class AppOpenRequest final : public engine::Component {
  protected:
    void Start() override {
        struct Asked {
            bool done = false;
        };
        bool& asked = engine::Engine::Current().services().Get<Asked>().done;
        if (asked) return;
        asked = true;
        AdsManager::ShowOpen();
    }
};

}  // namespace

void ServiceWiring::AddSurvivingManagers(const GameServices& services) {
    if (!engine::FindObjectOfType<AdsManager>()) {
        engine::GameObject::Create("AdsManager")
            ->AddComponent<AdsManager>()
            ->SetNetwork(services.ads);
    }
    if (auto* firebase = engine::FindObjectOfType<Korvo::FirebaseManager>()) {
        if (services.ads) firebase->SetAdNetwork(services.ads);
    }
    if (!ScreenShotManager::Instance()) {
        engine::GameObject::Create("ScreenShotManager")
            ->AddComponent<ScreenShotManager>()
            ->SetCapture(services.capture);
    }
}

void ServiceWiring::AddSceneManagers(const GameServices& services) {
    const GameSettings* settings = GameSettings::Default();
    engine::Engine& e = engine::Engine::Current();
    e.BeginBuild();  // the remote configuration starts at creation: hand it its service first
    engine::GameObject* go = engine::GameObject::Create("Services");
    auto* remote = go->AddComponent<Korvo::MyRemoteConfig>();
    remote->SetService(services.remoteConfig);
    // Until the menu exists the game scene is the first screen past the splash.
    remote->SetGameStateReady([] { return true; });
    go->AddComponent<FcmManager>()->SetServices(services.messaging, services.permissions,
                                                settings ? settings->messagingTopic : "");
    go->AddComponent<Korvo::AppRating>()->SetServices(services.review,
                                                      settings ? settings->androidPackage : "");
    go->AddComponent<AppOpenRequest>();
    e.EndBuild();
    if (services.ads && !AdsManager::HaveSetupConsent()) ConsentPanel::Create();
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
