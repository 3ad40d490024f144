/*
 * Switches between the gameplay panel and the level results in response to level events. Both
 * handlers are attached while the component is enabled and detached when it is disabled. A
 * finished level starts a routine that waits, then opens one of two results. Panels already
 * showing are left alone.
 */
#include "screens/UIManager.h"

#include "engine/core/Event.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "progress/PrefManager.h"
#include "screens/ScreenHooks.h"

namespace Korvo::Strakka::Game {

bool UIManager::IsFirstTime() {
    return PrefManager::GetInt("IsFirstTime", 1) != 0;
}

void UIManager::SetIsFirstTime(bool value) {
    PrefManager::SetInt("IsFirstTime", value ? 1 : 0);
}

Game::LevelManager* UIManager::LevelManager() const {
    return context_.levels.get();
}

void UIManager::Awake() {
    Korvo::MyBehaviour::Awake();
    // The flag reads as 1 when nothing is stored, so IsFirstTime is true on a fresh install only
    // until this line stores 0.
    if (IsFirstTime()) SetIsFirstTime(false);
}

void UIManager::Start() {
    Korvo::MyBehaviour::Start();
    MyGame::GameManager::SetGameState(MyGame::GameState::Playing);
}

void UIManager::OnEnable() {
    // Before `::` name lookup ignores functions, so LevelManager here is the class, although the
    // member function of the same name hides it elsewhere.
    LevelManager::LevelLoaded() += engine::Bind(this, &UIManager::LevelManagerOnLevelLoaded);
    LevelManager::LevelCompleted() += engine::Bind(this, &UIManager::LevelManagerOnLevelResulted);
}

void UIManager::OnDisable() {
    LevelManager::LevelLoaded() -= engine::Bind(this, &UIManager::LevelManagerOnLevelLoaded);
    LevelManager::LevelCompleted() -= engine::Bind(this, &UIManager::LevelManagerOnLevelResulted);
}

void UIManager::LevelManagerOnLevelLoaded(const ILevel&) {
    if (_gamePlayPanel && !_gamePlayPanel->Showing()) _gamePlayPanel->Show(true, nullptr);
}

void UIManager::LevelManagerOnLevelResulted(const ILevel&) {
    // An author's test play goes back to the editor: no rank points, no next level.
    const Game::LevelManager* manager = LevelManager();
    if (manager && manager->GameType() == GameType::Editor) return;
    StartRoutine(ResultSequence());
}

engine::Routine UIManager::ResultSequence() {
    co_await engine::WaitForSeconds{ResultDelaySeconds};
    // Fetched after the wait, so the level id compared below is the one current at that moment.
    const Game::LevelManager* manager = LevelManager();
    if (manager && manager->LevelId() == ScreenHooks::SpecialId()) {
        // The callback carries its own copy of the levels handle and never touches this component.
        ScreenHooks::OpenSpecialCompleted(
            [levels = context_.levels] { ScreenHooks::LoadNextNormalLevel(levels.get()); });
        co_return;
    }
    if (_levelCompletePanel && !_levelCompletePanel->Showing()) {
        _levelCompletePanel->Show(true, nullptr);
    }
}

}  // namespace Korvo::Strakka::Game
