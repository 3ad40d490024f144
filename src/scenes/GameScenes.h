#pragma once
#include <optional>
#include <string>

#include "monetization/GameServices.h"

namespace Korvo::Strakka {

// Registers every scene of the game with the scene manager; the scenes hand the services to the
// managers that use them.
void RegisterGameScenes(const GameServices& services);

// The scene a player starts in: the splash, which fills its bar and fades to the menu.
std::string FirstGameScene();
// The game scene, "Main": the command line's --series and --level open it directly.
std::string GameSceneName();

// Fills the launch request with the level after the highest one solved in the normal series
// (the last level again once every level is solved).
void RequestNextLevel();

// Why the game cannot start: the line that says which series file cannot be read (missing,
// malformed, of another asset type, holding no playable level), logged as an error once; none
// when both can be read.
std::optional<std::string> UnreadableSeries();

// Fills the launch request for a level asked for by name, as the menu would; an empty result
// means it was accepted, otherwise it says why not ("the Special series has 60 levels").
std::optional<std::string> RequestLevel(const std::string& series, int level);

}  // namespace Korvo::Strakka
