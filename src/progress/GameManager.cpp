#include "progress/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "monetization/AppRating.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

namespace Korvo::Strakka::MyGame {

namespace {
// The launch request of this engine's run.
struct LaunchRequest {
    ::LoadGameDetails details;
};
// The app's phase and connection flags of this engine's run.
struct FlowState {
    GameState state = GameState::Idle;
    bool connected = false;
    bool reconnect = false;
};
FlowState& Flow() { return engine::Engine::Current().services().Get<FlowState>(); }
}  // namespace

::LoadGameDetails& GameManager::LoadGameDetails() {
    return engine::Engine::Current().services().Get<LaunchRequest>().details;
}

void GameManager::SetLoadGameDetails(const ::LoadGameDetails& details) {
    LoadGameDetails() = details;
}

GameState GameManager::GameState() { return Flow().state; }
void GameManager::SetGameState(MyGame::GameState state) { Flow().state = state; }
bool GameManager::IsConnected() { return Flow().connected; }
void GameManager::SetIsConnected(bool value) { Flow().connected = value; }
bool GameManager::IsReconnect() { return Flow().reconnect; }
void GameManager::SetIsReconnect(bool value) { Flow().reconnect = value; }

void GameManager::RateAndReview() {
    // The scene's review prompt (made with the scene's services) runs the flow.
    if (auto* rating = engine::FindObjectOfType<Korvo::AppRating>()) rating->RateAndReview();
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
