#pragma once
// Where the game scene meets the outside services: the managers that use them (the ads manager,
// the remote configuration, push messages, the review prompt, the screenshot key), each handed its
// service, and the consent panel on a first start.
#include "framework/SceneContext.h"
#include "monetization/GameServices.h"

namespace engine {
class Engine;
}

namespace Korvo::Strakka {

class ConsentPanel;

class ServiceWiring final {
  public:
    ServiceWiring() = delete;

    // The ads manager and the screenshot key, which survive scene loads (made once per run).
    // Names them in `context`.
    static void AddSurvivingManagers(const GameServices& services, SceneContext& context);
    // The scene's own: the remote configuration (which starts its fetch at once), push messages,
    // the review prompt, the app-open request (in a game scene entered without the splash), and the
    // consent panel while the consent question is unanswered and there is an ad network. With
    // `keepForTheRun` (the splash) they survive scene loads and later scenes reuse them.
    // The remote configuration is handed the context's ads manager and named in the context.
    // Returns the consent panel when one was made.
    static ConsentPanel* AddSceneManagers(engine::Engine& e, const GameServices& services,
                                          SceneContext& context, bool keepForTheRun = false);
    // Spends a hint when there is one; with none left, asks for the "BuyHint" rewarded ad, whose
    // reward is one hint. True when a hint was spent.
    static bool SpendHintOrOfferAd();
};

}  // namespace Korvo::Strakka
