#pragma once
// The game scene "Main": the board with its touch routing, pen, hand and hint stock, the level
// manager that reads the launch request, and the managers that outlive the scene (made here when
// no earlier scene made them).
#include "monetization/GameServices.h"
#include "scenes/PuzzleSceneBuilder.h"

namespace engine {
class Engine;
}

namespace Korvo::Strakka {

class MainScene final {
  public:
    static constexpr const char* kName = "Main";

    MainScene() = delete;

    // The scene's builder keeps the services and hands them to the managers it makes.
    static void Register(GameServices services = {});
    // Builds the scene into the engine's active scene; what the board part made is returned for
    // the tests.
    static PuzzleSceneBuilder::Result Build(engine::Engine& e, const GameServices& services = {});
};

}  // namespace Korvo::Strakka
