#pragma once
#include <optional>
#include <string>

#include "monetization/GameServices.h"

namespace Korvo::Strakka {

// Registers every scene of the game with the scene manager; the scenes hand the services to the
// managers that use them.
void RegisterGameScenes(const GameServices& services);

// The scene a player starts in. Until the menu exists the game opens on the game scene, on the
// next level of the normal series the player has not solved yet (see RequestNextLevel).
std::string FirstGameScene();

// Fills the launch request with the level after the highest one solved in the normal series
// (the last level again once every level is solved).
void RequestNextLevel();

// Fills the launch request for a level asked for by name, as the menu would; an empty result
// means it was accepted, otherwise it says why not ("the Special series has 60 levels").
std::optional<std::string> RequestLevel(const std::string& series, int level);

}  // namespace Korvo::Strakka
