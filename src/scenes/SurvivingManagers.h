#pragma once
// The managers that survive scene loads, made by whichever scene comes first (the splash, or a
// scene the command line opens directly); a later scene finds the ones an earlier one made.
#include "framework/SceneContext.h"
#include "monetization/GameServices.h"

namespace engine {
class Engine;
}

namespace Korvo::Strakka {

class SharedUIManager;

class SurvivingManagers final {
  public:
    SurvivingManagers() = delete;
    struct Made {
        // The surviving managers (the ads manager, analytics, audio), for the scene to add its
        // own to and hand to what it builds.
        SceneContext context;
        // The popups' manager, to be handed the scene's finished context.
        SharedUIManager* popups = nullptr;
    };
    // Call inside a scene builder.
    static Made Ensure(engine::Engine& e, const GameServices& services);
};

}  // namespace Korvo::Strakka
