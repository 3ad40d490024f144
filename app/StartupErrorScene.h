#pragma once
// What a window shows instead of the game when the game cannot start (a level series it cannot
// read): the reason on a plain screen, and a Quit button (Escape quits too). A headless run
// prints the reason and exits with code 2 instead.
#include <string>

namespace strakka_app {

class StartupErrorScene final {
  public:
    static constexpr const char* kName = "StartupError";
    // Registers the scene showing `reason`.
    static void Register(std::string reason);
};

}  // namespace strakka_app
