#pragma once

namespace Korvo::Strakka {

// Registers every scene of the game with the scene manager.
void RegisterGameScenes();

}  // namespace Korvo::Strakka
