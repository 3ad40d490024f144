#pragma once
// What the scene that assembles hands to the views and services it builds: the scene's level
// manager (none outside the game scene) and the managers that survive scene loads (the app
// controller among them). Each is a weak reference, null when the scene has no such manager, so
// a holder checks before it calls.
#include "engine/core/Ref.h"

class AdsManager;
namespace Korvo {
class AudioManager;
class FirebaseManager;
class MyRemoteConfig;
}  // namespace Korvo
namespace Korvo::Strakka::Game {
class LevelManager;
}
namespace Korvo::Strakka::MyGame {
class GameManager;
}

namespace Korvo::Strakka {

struct SceneContext {
    engine::Ref<Game::LevelManager> levels;
    engine::Ref<::AdsManager> ads;
    engine::Ref<Korvo::FirebaseManager> analytics;
    engine::Ref<Korvo::MyRemoteConfig> remoteConfig;
    engine::Ref<Korvo::AudioManager> audio;
    engine::Ref<MyGame::GameManager> game;
};

}  // namespace Korvo::Strakka
