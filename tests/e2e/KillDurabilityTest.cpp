// Kill durability: the real binary plays the normal series through its touch path and is killed
// (SIGKILL) at random moments, several copies at once, each in its own data folder. After every
// run the test opens the store as the next start would and checks that it opens cleanly, that it
// holds every completion the analytics log shows (a start_level N after a solve means level N - 1
// was solved and stored first), and that nothing stored before the run was lost.
//
// 50 kills in `make test`; `make soak` sets STRAKKA_KILLS=500. The seed is printed so that a
// failing series of kill moments can be replayed with STRAKKA_KILL_SEED.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/StoreCheck.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::PreferenceStore;

constexpr int kLevelsPerRun = 6;
constexpr int kLastNormalLevel = 300;
constexpr const char* kCompleted = "Normal_Level_Complete";

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

int IntOf(const PreferenceStore& store, const char* key) {
    const PreferenceStore::Value* value = store.Find(key);
    return value != nullptr && std::holds_alternative<int>(*value) ? std::get<int>(*value) : 0;
}

// One data folder played again and again.
struct Lane {
    fs::path folder;
    std::map<std::string, PreferenceStore::Value> stored;  // what the last check found
    pid_t pid = -1;
    Clock::time_point killAt;
    int runs = 0;
};

class KillDurabilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The runs play without the first start's notification question: the settings asset
        // answers it, so the dialog never covers the board or the panels.
        fs::create_directories(assetsDir);
        std::string settings = e2e::ReadText(e2e::SourceDir() / "assets" / "GameSettings.json");
        const std::string ask = "\"permission\": \"ask\"";
        const std::size_t at = settings.find(ask);
        ASSERT_NE(at, std::string::npos) << "GameSettings.json: messaging.permission not found";
        settings.replace(at, ask.size(), "\"permission\": \"granted\"");
        std::ofstream(assetsDir / "GameSettings.json") << settings;
        std::string problem;
        ASSERT_TRUE(layout.Measure(scratch.path(), problem)) << problem;
        ASSERT_TRUE(layout.MeasureOffer(scratch.path(), problem)) << problem;
    }

    // Writes the lane's next replay: the levels after the stored completion.
    fs::path NextReplay(const Lane& lane) {
        const auto it = lane.stored.find(kCompleted);
        const int done = it != lane.stored.end() ? std::get<int>(it->second) : 0;
        std::vector<int> levels;
        for (int n = done + 1; n <= std::min(done + kLevelsPerRun, kLastNormalLevel); ++n) {
            levels.push_back(n);
        }
        const fs::path file = lane.folder / "solve.replay";
        std::ofstream(file) << e2e::SolvingReplay(layout, levels);
        return file;
    }

    pid_t Start(Lane& lane) {
        return e2e::StartGame({"--headless", "--scene", "Main", "--fixed-dt", "0.005",
                               "--assets-dir", assetsDir.string(), "--data-dir",
                               lane.folder.string(), "--replay", NextReplay(lane).string()},
                              lane.folder / "game.log");
    }

    // Opens the store as the next start would and compares it with what the lane had.
    void Check(Lane& lane, const std::string& what) {
        SCOPED_TRACE(what);
        engine::LogCapture log;
        std::map<std::string, PreferenceStore::Value> now;
        int completed = 0, games = 0;
        {
            PreferenceStore store(lane.folder / PreferenceStore::kFileName);
            EXPECT_TRUE(store.IsPersistent());
            completed = IntOf(store, kCompleted);
            games = IntOf(store, "TotalGameCount");
            for (const auto& [key, value] : lane.stored) {
                const PreferenceStore::Value* kept = store.Find(key);
                EXPECT_TRUE(kept != nullptr) << "lost key " << key;
                if (kept != nullptr) now.emplace(key, *kept);
            }
            for (const char* key : {kCompleted, "TotalGameCount"}) {
                if (const PreferenceStore::Value* value = store.Find(key)) now[key] = *value;
            }
        }
        for (const auto& entry : log.Entries()) {
            EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
        }
        EXPECT_TRUE(e2e::DamagedFiles(lane.folder).empty());
        const auto before = lane.stored.find(kCompleted);
        if (before != lane.stored.end()) {
            EXPECT_GE(completed, std::get<int>(before->second));
        }
        const auto gamesBefore = lane.stored.find("TotalGameCount");
        if (gamesBefore != lane.stored.end()) {
            EXPECT_GE(games, std::get<int>(gamesBefore->second));
        }
        const std::vector<int> started = e2e::AnalyticsLevels(lane.folder, "start_level");
        if (!started.empty()) {
            EXPECT_GE(completed, *std::max_element(started.begin(), started.end()) - 1)
                << "the analytics log shows a level started after a solve the store lost";
        }
        for (int finished : e2e::AnalyticsLevels(lane.folder, "finish_level")) {
            EXPECT_GE(completed, finished);
        }
        lane.stored = std::move(now);
        if (completed >= kLastNormalLevel) {  // the series is done: start the lane afresh
            std::error_code ignored;
            for (const auto& entry : fs::directory_iterator(lane.folder)) {
                fs::remove_all(entry.path(), ignored);
            }
            lane.stored.clear();
        }
    }

    e2e::TempFolder scratch;
    fs::path assetsDir = scratch / "assets";
    e2e::BoardLayout layout;
};

TEST_F(KillDurabilityTest, KilledAtRandomMomentsTheStoreKeepsEveryCompletion) {
    // A full run, not killed, gives the length of a run on this machine and shows that the
    // replay really solves levels (so that the kills land among real completions).
    Lane probe;
    probe.folder = scratch / "probe";
    fs::create_directories(probe.folder);
    const auto start = Clock::now();
    const pid_t full = Start(probe);
    ASSERT_GT(full, 0);
    ASSERT_EQ(e2e::WaitFor(full, 60), 0) << e2e::ReadText(probe.folder / "game.log");
    const double runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    Check(probe, "full run");
    ASSERT_EQ(std::get<int>(probe.stored.at(kCompleted)), kLevelsPerRun)
        << e2e::ReadText(probe.folder / "game.log");

    const int kills = EnvInt("STRAKKA_KILLS", 50);
    const unsigned seed = static_cast<unsigned>(
        EnvInt("STRAKKA_KILL_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
    std::cout << "kills: " << kills << ", seed: " << seed << ", a full run: " << runSeconds
              << " s\n";
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.0, runSeconds * 1.1);

    const int laneCount = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
    std::vector<Lane> lanes(static_cast<std::size_t>(laneCount));
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        lanes[i].folder = scratch / ("lane" + std::to_string(i));
        fs::create_directories(lanes[i].folder);
    }
    int killed = 0, finished = 0, started = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(110 + kills * 2);
    while ((killed < kills ||
            std::any_of(lanes.begin(), lanes.end(), [](const Lane& l) { return l.pid > 0; })) &&
           Clock::now() < deadline && !HasFailure()) {
        for (Lane& lane : lanes) {
            if (lane.pid <= 0) {
                if (started >= kills + finished) continue;  // enough runs under way
                lane.pid = Start(lane);
                ASSERT_GT(lane.pid, 0);
                lane.killAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(moment(random)));
                ++started;
                continue;
            }
            int status = 0;
            const pid_t done = waitpid(lane.pid, &status, WNOHANG);
            if (done == 0 && Clock::now() < lane.killAt) continue;
            if (done == 0) {
                kill(lane.pid, SIGKILL);
                waitpid(lane.pid, &status, 0);
            }
            const bool wasKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            if (!wasKilled) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << e2e::ReadText(lane.folder / "game.log");
            }
            ++(wasKilled ? killed : finished);
            lane.pid = -1;
            ++lane.runs;
            Check(lane, lane.folder.string() + " run " + std::to_string(lane.runs) +
                            (wasKilled ? " (killed)" : " (finished)"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (Lane& lane : lanes) {
        if (lane.pid > 0) {
            kill(lane.pid, SIGKILL);
            waitpid(lane.pid, nullptr, 0);
        }
    }
    EXPECT_GE(killed, kills) << "ran out of time (" << finished << " runs finished unkilled)";
    int solved = 0;
    for (const Lane& lane : lanes) {
        const auto it = lane.stored.find(kCompleted);
        if (it != lane.stored.end()) solved += std::get<int>(it->second);
    }
    std::cout << "killed " << killed << " runs, " << finished << " finished; " << solved
              << " levels stored as solved across " << lanes.size() << " folders\n";
    EXPECT_GT(solved, 0);
}

}  // namespace
