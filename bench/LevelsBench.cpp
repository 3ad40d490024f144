// Level content speed: validating every shipped level, and generating the whole content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/LatticeFigure.h"
#include "core/LevelSerializer.h"
#include "core/LevelSolver.h"
#include "core/LevelValidator.h"

namespace {
namespace fs = std::filesystem;

fs::path SourceDir() {
    const char* dir = std::getenv("STRAKKA_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path();
}

// The bench program lives in BUILD/bench/, the tool in BUILD/tools/.
fs::path Levelgen() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "levelgen";
}

std::string Read(const fs::path& path) {
    std::string text;
    std::string error;
    LevelSerializer::ReadFile(path.string(), text, error);
    return text;
}

// Parse and validate all three shipped files, as `make check-levels` and the game's load do.
void BM_ValidateShippedLevels(benchmark::State& state) {
    const fs::path assets = SourceDir() / "assets";
    const std::string normal = Read(assets / "Normal.json");
    const std::string special = Read(assets / "Special.json");
    const std::string groups = Read(assets / "LevelGroups.json");
    const LevelSerializer serializer;
    std::size_t levels = 0;
    for (auto _ : state) {
        const auto n = serializer.ParseSeriesText(normal, "Normal.json");
        const auto s = serializer.ParseSeriesText(special, "Special.json");
        const auto g = serializer.ParseGroupsText(groups, "LevelGroups.json");
        levels = n.levels.levels().size() + s.levels.levels().size();
        if (!n.errors.empty() || !s.errors.empty() || !g.errors.empty()) {
            state.SkipWithError("the shipped level files have problems");
            break;
        }
        benchmark::DoNotOptimize(g.groups.groups().size());
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_ValidateShippedLevels)->Unit(benchmark::kMillisecond);

// The validator on one figure, as a level file's load runs it: the play checks and the layout
// checks. Arg: cells per side (14, 30, 62, 98: 784, 3,600, 15,376 and 38,416 segments).
void BM_ValidateLatticeFigure(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const Level level = LatticeFigure(k);
    const LevelValidator validator(k + 1);
    std::size_t problems = 0;
    for (auto _ : state) {
        problems = validator.Check(level).size();
        benchmark::DoNotOptimize(validator.CheckLayout(level).size());
    }
    state.counters["segments"] = static_cast<double>(level.Line().size() - 1);
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_ValidateLatticeFigure)
    ->Arg(14)
    ->Arg(30)
    ->Arg(62)
    ->Arg(98)
    ->Unit(benchmark::kMillisecond);

// Solving every shipped series figure with Hierholzer's algorithm.
void BM_SolveShippedLevels(benchmark::State& state) {
    const auto n = LevelSerializer().ParseSeriesText(Read(SourceDir() / "assets" / "Normal.json"),
                                                     "Normal.json");
    for (auto _ : state) {
        for (const Level& level : n.levels.levels()) {
            benchmark::DoNotOptimize(LevelSolver::FromLevel(level).Solve().path.size());
        }
    }
}
BENCHMARK(BM_SolveShippedLevels)->Unit(benchmark::kMillisecond);

// The whole content from its seed, generated and graded by the real tool on one core.
void BM_GenerateAllContent(benchmark::State& state) {
    const fs::path tool = Levelgen();
    if (!fs::exists(tool)) {
        state.SkipWithError("levelgen is not built");
        return;
    }
    const fs::path out = fs::temp_directory_path() / "strakka-levels-bench";
    const std::string command = tool.string() + " --write " + out.string() + " -q > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("levelgen --write failed");
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(out, ec);
}
BENCHMARK(BM_GenerateAllContent)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
