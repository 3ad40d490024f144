// Level content speed: validating every shipped level, and generating the whole content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/LevelSerializer.h"
#include "puzzle/LevelSolver.h"
#include "puzzle/LevelValidator.h"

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

// A dense lattice figure of k x k cells (k even) on a board of k + 1 rows: every point joined to
// its eight neighbours except every other edge along the border (so that every point has an even
// count and one stroke covers it all): 4k^2 segments, walked as one path (Hierholzer).
Level LatticeFigure(int k) {
    const int side = k + 1, h = k / 2;
    std::vector<Vector2Int> points;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) points.push_back({x - h, y - h});
    const auto at = [side](int x, int y) { return y * side + x; };
    std::vector<std::pair<int, int>> edges;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (x + 1 < side) edges.emplace_back(at(x, y), at(x + 1, y));
            if (y + 1 < side) edges.emplace_back(at(x, y), at(x, y + 1));
            if (x + 1 < side && y + 1 < side) edges.emplace_back(at(x, y), at(x + 1, y + 1));
            if (x > 0 && y + 1 < side) edges.emplace_back(at(x, y), at(x - 1, y + 1));
        }
    }
    // Round the border from each corner, leaving out its 1st, 3rd, 5th ... edge.
    const auto leftOut = [&](int a, int b) {
        const int ax = a % side, ay = a / side, bx = b % side, by = b / side;
        if (ay == by && (ay == 0 || ay == k)) {  // bottom runs rightwards, top leftwards
            const int step = ay == 0 ? std::min(ax, bx) : k - std::max(ax, bx);
            return step % 2 == 0;
        }
        if (ax == bx && (ax == 0 || ax == k)) {  // right runs upwards, left downwards
            const int step = ax == k ? std::min(ay, by) : k - std::max(ay, by);
            return step % 2 == 0;
        }
        return false;
    };
    std::erase_if(edges, [&](const std::pair<int, int>& e) { return leftOut(e.first, e.second); });
    std::vector<std::vector<std::pair<int, int>>> next(points.size());  // (point, edge)
    for (int e = 0; e < static_cast<int>(edges.size()); ++e) {
        next[edges[e].first].emplace_back(edges[e].second, e);
        next[edges[e].second].emplace_back(edges[e].first, e);
    }
    std::vector<bool> used(edges.size(), false);
    std::vector<int> stack = {0}, line;
    while (!stack.empty()) {
        const int v = stack.back();
        while (!next[v].empty() && used[next[v].back().second]) next[v].pop_back();
        if (next[v].empty()) {
            line.push_back(v);
            stack.pop_back();
        } else {
            used[next[v].back().second] = true;
            stack.push_back(next[v].back().first);
        }
    }
    return Level(1, "dot", std::move(points), std::move(line));
}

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
