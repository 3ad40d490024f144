/*
 * Shows the loaded level's name: while enabled, the component listens to the level manager's
 * static LevelLoaded event, and each load rewrites the title from the manager's group id and the
 * level's number.
 */
#include "scenes/LevelTitle.h"

#include <string>

#include "engine/core/Event.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"

namespace Korvo::Strakka::Game {

void LevelTitle::OnEnable() {
    LevelManager::LevelLoaded() += engine::Bind(this, &LevelTitle::OnLevelLoaded);
}

void LevelTitle::OnDisable() {
    LevelManager::LevelLoaded() -= engine::Bind(this, &LevelTitle::OnLevelLoaded);
}

void LevelTitle::OnLevelLoaded(const ILevel& level) {
    LevelManager* manager = LevelManager::Instance();
    // Without a text or a manager there is nothing to write, so the load is passed over.
    if (!title || manager == nullptr) return;
    if (manager->GameType() == GameType::Editor) {
        // A test play names the editor's group, not a series.
        title->SetText("Test play: " + manager->LevelId() + " " + std::to_string(level.LevelNo()));
        return;
    }
    title->SetText(ResourceManager::LevelString(manager->LevelId(), std::to_string(level.LevelNo())));
}

}  // namespace Korvo::Strakka::Game
