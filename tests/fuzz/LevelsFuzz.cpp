// Fuzz entry: the level series and the level groups loaders. Any JSON document either loads
// (every level kept passes the level checks) or is refused; nothing throws out of the loader.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "progress/ProgressAssets.h"
#include "puzzle/LevelValidator.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    const LevelValidator validator;
    {
        engine::AssetReader reader("Normal.json");
        const auto series = ProgressAssets::ReadLevels(json, reader);
        if (series)
            for (const Level& level : series->levels())
                if (!validator.Check(level).empty()) std::abort();
    }
    {
        engine::AssetReader reader("LevelGroups.json");
        const auto groups = ProgressAssets::ReadLevelGroups(json, reader);
        if (groups)
            for (const auto& group : *groups)
                for (const Level& level : group.levels)
                    if (!validator.Check(level).empty()) std::abort();
    }
    return 0;
}
