// The preference store's costs: a read served from the in-memory mirror (goal: under 100 ns), a
// write on the main thread, committed to the write-ahead log without waiting for the disk (goal:
// under 20 us; its median is median_us, the tail p90_us and p99_us, which include the rare fold of
// a long log), and the flush to the disk that the game does at pause and quit.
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

// Times each call of `body` and reports the median and the tail.
template <class Body>
void TimeEach(benchmark::State& state, Body body) {
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body(++value);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        micros.push_back(elapsed.count() * 1e6);
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_PlayerPrefsSetInt(benchmark::State& state) {
    BenchFolder folder;
    TimeEach(state, [](int value) { PlayerPrefs::SetInt("Hints", value); });
}
BENCHMARK(BM_PlayerPrefsSetInt)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a pause costs after a solve's worth of changes: six sets, then the flush to the disk.
void BM_PlayerPrefsSaveAfterSixSets(benchmark::State& state) {
    BenchFolder folder;
    TimeEach(state, [](int value) {
        for (int i = 0; i < 6; ++i) PlayerPrefs::SetInt("Key" + std::to_string(i), value);
        PlayerPrefs::Save();
    });
}
BENCHMARK(BM_PlayerPrefsSaveAfterSixSets)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
