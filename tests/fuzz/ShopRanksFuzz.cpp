// Fuzz entry: the shop catalogue and the rank ladder loaders. Any JSON document either loads or
// is refused with the field named; nothing throws out of the loader.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "progress/ProgressAssets.h"
#include "scenes/GameSetup.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// Sprite names resolve through the running engine's library, with the game's icons in it: one
// engine for the whole fuzzing run.
void RunningGame() {
    static engine::Engine* game = [] {
        auto* e = new engine::Engine();
        Korvo::Strakka::GameSetup::TellEngine();
        return e;
    }();
    (void)game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RunningGame();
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
