// Fuzz entry: the shop catalogue and the rank ladder loaders. Any JSON document either loads or
// is refused with the field named; nothing throws out of the loader.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "progress/ProgressAssets.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    {
        engine::AssetReader reader("ShopItemScriptObject.json");
        const auto shop = ProgressAssets::ReadShop(json, reader);
        if (shop ? reader.Failed() : !reader.Failed()) std::abort();  // refused always says why
    }
    {
        engine::AssetReader reader("PlayerRankScriptObject.json");
        const auto ranks = ProgressAssets::ReadRanks(json, reader);
        if (ranks ? reader.Failed() : !reader.Failed()) std::abort();
    }
    return 0;
}
