#pragma once
// Where the game scene meets the outside services: the managers that use them (the ads manager,
// the remote configuration, push messages, the review prompt, the screenshot key), each handed its
// service, and the consent panel on a first start.
#include "monetization/GameServices.h"

namespace Korvo::Strakka {

class ServiceWiring final {
  public:
    ServiceWiring() = delete;

    // The ads manager and the screenshot key, which survive scene loads (made once per run).
    static void AddSurvivingManagers(const GameServices& services);
    // The scene's own: the remote configuration (which starts its fetch at once), push messages,
    // the review prompt, the app-open request (in a game scene entered without the splash), and the
    // consent panel while the consent question is unanswered and there is an ad network. With
    // `keepForTheRun` (the splash) they survive scene loads and later scenes reuse them.
    static void AddSceneManagers(const GameServices& services, bool keepForTheRun = false);
    // Spends a hint when there is one; with none left, asks for the "BuyHint" rewarded ad, whose
    // reward is one hint. True when a hint was spent.
    static bool SpendHintOrOfferAd();
};

}  // namespace Korvo::Strakka
