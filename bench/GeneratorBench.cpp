// Levels made on the device: one endless level and one daily puzzle, each from scratch, as the
// game's worker makes them. The goal is at most 50 ms a level.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/DailyPuzzle.h"
#include "core/EndlessSeries.h"
#include "core/LevelSerializer.h"

namespace {
namespace fs = std::filesystem;

std::vector<Level> Shipped(const std::string& name) {
    const char* dir = std::getenv("STRAKKA_SOURCE_DIR");
    const fs::path root = dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path();
    std::string text;
    std::string error;
    LevelSerializer::ReadFile((root / "assets" / (name + ".json")).string(), text, error);
    return LevelSerializer().ParseSeriesText(text, name + ".json").levels.levels();
}

const EndlessSeries& Endless() {
    static const EndlessSeries series(Shipped("Normal"), Shipped("Special"));
    return series;
}

const DailyPuzzle& Daily() {
    static const DailyPuzzle daily(Shipped("Normal"), Shipped("Special"));
    return daily;
}

// The first level of a run: level n from nothing, the candidates of the earlier levels it must not
// repeat searched too. n runs through 1..400, so bands, named figures and deep windows all count.
void BM_MakeEndlessLevelCold(benchmark::State& state) {
    const EndlessSeries& series = Endless();
    int n = 0;
    int failed = 0;
    for (auto _ : state) {
        n = n % 400 + 1;
        LevelJob job = series.Start(n);
        if (!job.Run()) ++failed;
    }
    if (failed) state.SkipWithError("a level could not be made");
}
BENCHMARK(BM_MakeEndlessLevelCold)->Unit(benchmark::kMillisecond);

// The next level while the player solves one, as the game's maker runs them: levels one after
// another with the run's cache of earlier candidates (warmed over the 100 levels before 301).
void BM_MakeNextEndlessLevel(benchmark::State& state) {
    const EndlessSeries& series = Endless();
    auto cache = std::make_shared<RawKeyCache>();
    for (int n = 201; n <= 300; ++n) series.Start(n, cache).Run();
    int n = 300;
    int failed = 0;
    for (auto _ : state) {
        LevelJob job = series.Start(++n, cache);
        if (!job.Run()) ++failed;
    }
    if (failed) state.SkipWithError("a level could not be made");
}
BENCHMARK(BM_MakeNextEndlessLevel)->Unit(benchmark::kMillisecond);

// Each day of a year in turn, Sundays (the hardest) included.
void BM_MakeDailyPuzzle(benchmark::State& state) {
    const DailyPuzzle& daily = Daily();
    DailyPuzzle::Date date{2027, 1, 1};
    int failed = 0;
    for (auto _ : state) {
        LevelJob job = daily.Start(date);
        if (!job.Run()) ++failed;
        date = DailyPuzzle::Next(date);
        if (date.year > 2027) date = {2027, 1, 1};
    }
    if (failed) state.SkipWithError("a daily could not be made");
}
BENCHMARK(BM_MakeDailyPuzzle)->Unit(benchmark::kMillisecond);

// The Sunday puzzle alone: the largest figures of the week.
void BM_MakeSundayPuzzle(benchmark::State& state) {
    const DailyPuzzle& daily = Daily();
    DailyPuzzle::Date date{2027, 1, 3};
    for (auto _ : state) {
        LevelJob job = daily.Start(date);
        benchmark::DoNotOptimize(job.Run());
        for (int i = 0; i < 7; ++i) date = DailyPuzzle::Next(date);
    }
}
BENCHMARK(BM_MakeSundayPuzzle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
