// Fuzz entry: the game's reader of JSON text (json/JsonReader, which the engine's assets and the
// puzzle core's level files go through) gives the verdict and the document nlohmann's own parser
// gives, but for refusing a nest deeper than its cap, and says why it refuses one; then the level
// series and the level groups loaders: any document either loads (every level kept passes the
// level checks) or is refused; nothing throws out of the loader.
#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/LevelValidator.h"
#include "engine/storage/AssetReader.h"
#include "json/JsonReader.h"
#include "progress/ProgressAssets.h"
#include "tests/fuzz/FuzzInput.h"

namespace {
// How deeply arrays and objects nest in a document (a scalar is 0).
std::size_t Depth(const nlohmann::json& value) {
    std::size_t deepest = 0;
    if (value.is_structured()) {
        for (const auto& child : value) deepest = std::max(deepest, Depth(child));
        return deepest + 1;
    }
    return 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string problem, path;
    const auto parsed = JsonReader::Parse(text, problem, path);
    const nlohmann::json plain = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    const bool tooDeep = problem.rfind("arrays and objects nested deeper than", 0) == 0;
    if (!parsed) {
        if (problem.empty()) std::abort();
        // Refused for its depth: then the text nests that deep (or breaks further on).
        if (tooDeep && !plain.is_discarded() && Depth(plain) <= JsonReader::kMaxDepth) std::abort();
        if (!tooDeep && !plain.is_discarded()) std::abort();
        return 0;
    }
    if (plain.is_discarded() || *parsed != plain || Depth(plain) > JsonReader::kMaxDepth)
        std::abort();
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
