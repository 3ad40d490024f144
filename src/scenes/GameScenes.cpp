#include "scenes/GameScenes.h"

#include <algorithm>

#include "core/Levels.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "progress/GameManager.h"
#include "progress/GeneratedLevels.h"
#include "progress/ProgressAssets.h"
#include "progress/ResourceManager.h"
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

std::optional<std::string> UnreadableSeries() {
    for (const char* name : {"Normal", "Special"}) {
        const Levels* series = Series(name);
        if (series == nullptr) {
            // A file that failed to load has been logged already; a missing one is said here.
            const std::string failure = engine::Resources::Failure<Levels>(name);
            if (!failure.empty()) return failure;
            engine::Log::Error(ResourceManager::NotFound(name));
            return ResourceManager::NotFound(name);
        }
        // Every normal level refused when the series loaded: nothing could be put on the board.
        // (Without special levels the game still plays: their tiles and offers stop at its end.)
        if (series->levels().empty() && std::string(name) == "Normal") {
            const auto file = engine::Resources::Locate(name);
            const std::string empty = (file ? file->string() : std::string(name) + ".json") +
                                      ": levels: holds no level the game can play";
            engine::Log::Error(empty);
            return empty;
        }
    }
    return std::nullopt;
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
    // A series that cannot be read is refused at start-up (UnreadableSeries), before this.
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
