#pragma once
// The loaders of the data assets the progress store holds: the level series ("Levels"), the
// editor's level groups ("LevelGroups"), the shop catalogue ("ShopItemScriptObject") and the rank
// ladder ("PlayerRankScriptObject"). Formats are described in the README.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "core/LevelGroups.h"
#include "core/Levels.h"
#include "engine/storage/AssetReader.h"
#include "progress/PlayerRankScriptObject.h"
#include "progress/ShopItemScriptObject.h"

class ProgressAssets final {
  public:
    ProgressAssets() = delete;

    // Registers the four loaders with engine::Resources; calling it again changes nothing.
    static void RegisterLoaders();
    // The editor's level groups (the asset named LevelGroups::DEFAULT_NAME) as the run's
    // resource store holds them; null when the asset is missing or unreadable.
    static std::shared_ptr<LevelGroups> EditorGroups();

    // A series keeps every level that passes the checks; each refused level is logged as an
    // error naming the file, the level and the problem.
    static std::unique_ptr<Levels> ReadLevels(const nlohmann::json& json,
                                              engine::AssetReader& reader);
    static std::unique_ptr<LevelGroups> ReadLevelGroups(const nlohmann::json& json,
                                                        engine::AssetReader& reader);
    // The catalogue and the ladder are small and authored by hand: any problem refuses the
    // whole file (the reader names the field).
    static std::unique_ptr<Korvo::Strakka::ShopItemScriptObject> ReadShop(
        const nlohmann::json& json, engine::AssetReader& reader);
    static std::unique_ptr<PlayerRankScriptObject> ReadRanks(const nlohmann::json& json,
                                                             engine::AssetReader& reader);
};
