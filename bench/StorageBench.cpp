// The preference store's two costs: a read served from the in-memory mirror (goal: under
// 100 ns) and a durable write, which waits for the disk's flush (its median per write is
// reported as median_us; p90_us shows the tail).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Keeps the bench's store in a folder of its own, removed afterwards.
class BenchFolder final {
  public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "strakka-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        PlayerPrefs::Open(path_);
    }
    ~BenchFolder() {
        PlayerPrefs::Close();
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

  private:
    engine::Engine engine_;  // the store belongs to the running engine
    fs::path path_;
};

void BM_PlayerPrefsGetInt(benchmark::State& state) {
    BenchFolder folder;
    // A store of about the game's size, so the lookup is not into a near-empty table.
    for (int i = 0; i < 64; ++i) PlayerPrefs::SetInt("Item_" + std::to_string(i), i);
    PlayerPrefs::SetInt("Normal_Level_Complete", 41);
    int sum = 0;
    for (auto _ : state) {
        sum += PlayerPrefs::GetInt("Normal_Level_Complete", 0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlayerPrefsGetInt);

void BM_PlayerPrefsGetString(benchmark::State& state) {
    BenchFolder folder;
    PlayerPrefs::SetString("LastRewardTime", "638412345678901234");
    for (auto _ : state) {
        std::string value = PlayerPrefs::GetString("LastRewardTime", "0");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_PlayerPrefsGetString);

void BM_PlayerPrefsDurableSetInt(benchmark::State& state) {
    BenchFolder folder;
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PlayerPrefs::SetInt("Hints", ++value);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        micros.push_back(elapsed.count() * 1e6);
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
}
BENCHMARK(BM_PlayerPrefsDurableSetInt)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
