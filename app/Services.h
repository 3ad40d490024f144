#pragma once
// Builds the outside services the game is handed, from the command line and the settings. Each
// one is an instance behind its interface (sdk/I*.h); the scenes pass them on to the managers.
#include "app/CommandLine.h"
#include "monetization/GameServices.h"

namespace engine {
class SceneRenderer;
}

namespace strakka_app {

// Call after the data folder and the asset folders are settled (--data-dir, --assets-dir) and
// the engine exists: file-backed services write there, notifications go through its dispatcher.
Korvo::Strakka::GameServices MakeGameServices(const Options& options);

// Screen captures go through the renderer that draws the frames, known once the backend is up.
void AttachRenderer(const Korvo::Strakka::GameServices& services, engine::SceneRenderer* renderer);

}  // namespace strakka_app
