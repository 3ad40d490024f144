#pragma once
// The one place where the game's scenes are plugged into the binary.
#include <string>

#include "monetization/GameServices.h"

namespace strakka_app {

// Registers every scene the binary can start, handing them the services, and returns the name of
// the first one.
std::string RegisterScenes(const Korvo::Strakka::GameServices& services);

}  // namespace strakka_app
