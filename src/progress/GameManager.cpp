#include "progress/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

namespace Korvo::Strakka::MyGame {

namespace {
// The launch request of this engine's run.
struct LaunchRequest {
    ::LoadGameDetails details;
};
}  // namespace

::LoadGameDetails& GameManager::LoadGameDetails() {
    return engine::Engine::Current().services().Get<LaunchRequest>().details;
}

void GameManager::SetLoadGameDetails(const ::LoadGameDetails& details) {
    LoadGameDetails() = details;
}

int GameManager::TotalGameCount() {
    return PrefManager::GetInt(PrefKeys::TotalGameCount, 0);
}

void GameManager::SetTotalGameCount(int value) {
    PrefManager::SetInt(PrefKeys::TotalGameCount, value);
}

void GameManager::LoadGame(const ::LoadGameDetails& loadGameDetails, bool, float) {
    SetLoadGameDetails(loadGameDetails);
    // The faded scene transition comes with the shared screens; until then the switch is direct.
    engine::SceneManager::LoadScene("Main");
}

}  // namespace Korvo::Strakka::MyGame
