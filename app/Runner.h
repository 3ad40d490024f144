#pragma once
// Runs the game with the parsed options: picks the backend (a window, or the null devices with
// --headless), loads the first scene, plays the replay, and writes the screenshot and the scene
// dump at the end. Returns the process's exit code.
#include "app/CommandLine.h"

namespace strakka_app {

class Runner final {
  public:
    static int Run(const Options& options);
};

}  // namespace strakka_app
