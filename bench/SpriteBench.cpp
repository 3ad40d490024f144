// The built-in sprites: what drawing each one costs when it is first needed (time and heap
// allocations per texture), and what the first sprite a scene asks for costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureFactory.h"
#include "scenes/GameSetup.h"

namespace {

// Every built-in texture as the library draws it, one benchmark argument each.
const std::vector<std::pair<std::string, std::shared_ptr<engine::Texture> (*)()>>& Shapes() {
    using engine::TextureFactory;
    static const std::vector<std::pair<std::string, std::shared_ptr<engine::Texture> (*)()>>
        shapes = {
            {"dot", [] { return TextureFactory::Icon("dot", 128); }},
            {"star", [] { return TextureFactory::Icon("star", 128); }},
            {"heart", [] { return TextureFactory::Icon("heart", 128); }},
            {"diamond", [] { return TextureFactory::Icon("diamond", 128); }},
            {"flower", [] { return TextureFactory::Icon("flower", 128); }},
            {"moon", [] { return TextureFactory::Icon("moon", 128); }},
            {"sun", [] { return TextureFactory::Icon("sun", 128); }},
            {"leaf", [] { return TextureFactory::Icon("leaf", 128); }},
            {"drop", [] { return TextureFactory::Icon("drop", 128); }},
            {"bolt", [] { return TextureFactory::Icon("bolt", 128); }},
            {"disc", [] { return TextureFactory::Disc(128); }},
            {"softdisc", [] { return TextureFactory::Disc(32, 10.f); }},
            {"glow", [] { return TextureFactory::Glow(128); }},
            {"ring", [] { return TextureFactory::Ring(128, 12.f); }},
            {"square", [] { return TextureFactory::Solid(engine::Color::White(), 32, 32); }},
            {"rounded", [] { return TextureFactory::RoundedRect(128, 128, 28.f); }},
        };
    return shapes;
}

void BM_BuiltInTexture(benchmark::State& state) {
    const auto& [name, make] = Shapes()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(name);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        auto texture = make();
        allocations += g_allocations.load() - before;
        benchmark::DoNotOptimize(texture);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_BuiltInTexture)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond);

// The library's first answer in a fresh engine run, with the game's icons registered as the game
// registers them: only the asked-for sprite is drawn.
void BM_FirstSpriteOfAFreshLibrary(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine engine;
            Korvo::Strakka::GameSetup::TellEngine();
            state.ResumeTiming();
            benchmark::DoNotOptimize(engine::SpriteLibrary::Get("disc"));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSpriteOfAFreshLibrary)->Unit(benchmark::kMicrosecond);

// What telling a fresh engine run the game's facts costs (the icons registered, not drawn).
void BM_GameSetupOfAFreshRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine engine;
            state.ResumeTiming();
            Korvo::Strakka::GameSetup::TellEngine();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameSetupOfAFreshRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
