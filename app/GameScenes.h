#pragma once
// The one place where the game's scenes are plugged into the binary.
#include <string>

namespace strakka_app {

// Registers every scene the binary can start and returns the name of the first one.
std::string RegisterScenes();

}  // namespace strakka_app
