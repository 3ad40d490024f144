// The shop's costs. Goals: drawing the pens and the tile pictures, which every start of the game
// does before the splash, under 25 ms; opening the shop from the menu with its first tab built
// under 16 ms, so the frame of the tap does not stall.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/EngineRig.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/PrefManager.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSetup.h"
#include "screens/SharedUIManager.h"
#include "screens/ShopPopup.h"
#include "shop/ShopSprites.h"

namespace {

struct ShopRig : EngineRig {
    ShopRig() : EngineRig("strakka-bench-shop") {
        Korvo::Strakka::GameSetup::TellEngine();
        engine->SetScreenSize(450, 800);
        Korvo::Strakka::RegisterGameScenes({});
        PrefManager::SetInt("FirstOpen", 0);
        engine->LoadSceneNow("Menu");
        Step();
    }
};

// The shop's art is painted when first drawn: registering it again and reading every picture's
// pixels is the one-time cost the first shop visit pays.
void BM_DrawShopSprites(benchmark::State& state) {
    ShopRig rig;
    std::vector<std::string> names = Korvo::Strakka::ShopSprites::PenNames();
    for (const char* n : {"pen_none", "shop_tile", "shop_tile_selected", "shop_theme_tile",
                          "shop_theme_tile_selected", "shop_tab"})
        names.emplace_back(n);
    for (auto _ : state) {
        Korvo::Strakka::ShopSprites::Register();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(engine::SpriteLibrary::Get(name)->texture()->pixels().data());
    }
}
BENCHMARK(BM_DrawShopSprites)->Unit(benchmark::kMillisecond);

// The tap's frame: the popup made from its template and the pens tab's tiles built.
void BM_OpenShop(benchmark::State& state) {
    ShopRig rig;
    for (auto _ : state) {
        auto* popup = Korvo::Strakka::SharedUIManager::Open<Korvo::Strakka::ShopPopup>();
        rig.Step();
        state.PauseTiming();
        if (popup) engine::Object::DestroyImmediate(&popup->gameObject());
        rig.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
