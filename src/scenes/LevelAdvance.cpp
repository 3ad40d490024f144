#include "scenes/LevelAdvance.h"

#include "engine/core/Event.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"

namespace Korvo::Strakka::Game {

void LevelAdvance::OnEnable() {
    LevelManager::LevelCompleted() += engine::Bind(this, &LevelAdvance::OnLevelCompleted);
}

void LevelAdvance::OnDisable() {
    LevelManager::LevelCompleted() -= engine::Bind(this, &LevelAdvance::OnLevelCompleted);
}

void LevelAdvance::OnLevelCompleted(const ILevel& level) {
    // A test play from the editor goes back to the editor instead (EditorReturn).
    const LevelManager* manager = LevelManager::Instance();
    if (manager && manager->GameType() == GameType::Editor) return;
    StartRoutine(Advance(level.LevelNo()));
}

engine::Routine LevelAdvance::Advance(int solved) {
    co_await engine::WaitForSeconds{delay};
    LevelManager* manager = LevelManager::Instance();
    if (manager == nullptr) co_return;
    // Levels refused when the series loaded are stepped over; the last level stays solved.
    const int next = ResourceManager::NextLevelNo(manager->LevelId(), solved);
    if (next == 0) co_return;
    // The launch request follows, so a scene reload resumes where the player is.
    MyGame::GameManager::LoadGameDetails().SetLevel(next);
    manager->LoadLevel(next, "");
}

}  // namespace Korvo::Strakka::Game
