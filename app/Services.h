#pragma once
// Builds the outside services the game is handed, from the command line and the settings. Each
// one is an instance behind its interface (sdk/I*.h); the scenes pass them on to the managers.
#include "app/CommandLine.h"
#include "monetization/GameServices.h"

namespace strakka_app {

// Call after the data folder is settled (--data-dir): file-backed services write there.
Korvo::Strakka::GameServices MakeGameServices(const Options& options);

}  // namespace strakka_app
