#pragma once
// The splash scene, the first a player sees: the loading panel in the selected theme with the
// game's logo and the loading bar, the managers that live for the whole run, the services of the
// run (remote configuration, push messages, review prompt) and, on a first start, the consent
// question. When the bar is full it fades to "Menu".
#include "monetization/GameServices.h"

namespace engine {
class Engine;
}

class LoadingPanel;

namespace Korvo::Strakka {

class SplashScene final {
  public:
    static constexpr const char* kName = "Splash";
    // Seconds the loading bar takes to fill.
    static constexpr float kLoadSeconds = 2.f;

    SplashScene() = delete;
    static void Register(GameServices services = {});
    static LoadingPanel* Build(engine::Engine& e, const GameServices& services = {});
};

}  // namespace Korvo::Strakka
