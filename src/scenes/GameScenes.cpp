#include "scenes/GameScenes.h"

#include <algorithm>

#include "engine/storage/Resources.h"
#include "progress/GameManager.h"
#include "progress/GeneratedLevels.h"
#include "progress/ProgressAssets.h"
#include "progress/ResourceManager.h"
#include "puzzle/Levels.h"
#include "scenes/LevelEditorScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"

namespace Korvo::Strakka {
namespace {

void Launch(const std::string& series, int level) {
    LoadGameDetails request;
    request.SetGameType(GameType::Normal);
    request.SetLevelId(series);
    request.SetLevel(level);
    MyGame::GameManager::SetLoadGameDetails(request);
}

const Levels* Series(const std::string& series) {
    ProgressAssets::RegisterLoaders();
    return engine::Resources::Load<Levels>(series);
}

}  // namespace

void RegisterGameScenes(const GameServices& services) {
    SplashScene::Register(services);
    MenuScene::Register(services);
    MainScene::Register(services);
    LevelEditorScene::Register();
}

std::string FirstGameScene() {
    return SplashScene::kName;
}

std::string GameSceneName() {
    return MainScene::kName;
}

void RequestNextLevel() {
    int next = std::max(1, ResourceManager::GetCompletedLevel("Normal") + 1);
    if (const Levels* normal = Series("Normal"); normal && !normal->levels().empty()) {
        // The first unsolved level the series could load; with every level solved, the next
        // level of the endless series.
        const Level* playable = ResourceManager::PlayableLevel(*normal, next);
        if (!playable && next > normal->Enumerate().back().LevelNo()) {
            const std::string endless(GeneratedLevels::EndlessId);
            return Launch(endless, ResourceManager::GetCompletedLevel(endless) + 1);
        }
        next = playable ? playable->LevelNo() : normal->Enumerate().back().LevelNo();
    }
    Launch("Normal", next);
}

std::optional<std::string> RequestLevel(const std::string& series, int level) {
    if (GeneratedLevels::IsGenerated(series)) {
        if (!GeneratedLevels::IsValidNumber(series, level)) {
            if (series == GeneratedLevels::EndlessId) return "the Endless series starts at level 1";
            return "the Daily series is played by day: " + std::to_string(level) +
                   " is not a date yyyymmdd from 2000 to 2199";
        }
        Launch(series, level);
        return std::nullopt;
    }
    const Levels* levels = Series(series);
    // A series that cannot be read is reported by the store when the scene loads; the scene
    // then shows an empty board rather than refusing to start.
    if (levels) {
        // A number inside the series whose level could not be loaded is played as the level
        // after it, with the reason logged; only numbers the series never reaches are refused.
        const Level* playable = ResourceManager::PlayableLevel(*levels, level);
        if (!playable) {
            return "the " + series + " series has no level " + std::to_string(level) + " (it has " +
                   std::to_string(levels->levels().size()) + " levels)";
        }
        level = playable->LevelNo();
    }
    Launch(series, level);
    return std::nullopt;
}

}  // namespace Korvo::Strakka
