// Fuzz entry: the game's two readers of JSON text (the engine's asset reader and the puzzle
// core's, which levelgen uses) agree on every input and say why they refuse one; then the level
// series and the level groups loaders: any document either loads (every level kept passes the
// level checks) or is refused; nothing throws out of the loader.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/JsonText.h"
#include "core/LevelValidator.h"
#include "engine/storage/AssetReader.h"
#include "progress/ProgressAssets.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string problem, path, coreProblem, corePath;
    const auto parsed = engine::AssetReader::ParseText(text, problem, path);
    const auto coreParsed = JsonText::Parse(text, coreProblem, corePath);
    if (parsed.has_value() != coreParsed.has_value()) std::abort();
    if (!parsed) {
        if (problem.empty() || problem != coreProblem || path != corePath) std::abort();
        return 0;
    }
    if (*parsed != *coreParsed) std::abort();
    const nlohmann::json& json = *parsed;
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
