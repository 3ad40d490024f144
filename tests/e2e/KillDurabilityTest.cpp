// Kill durability: the real binary plays the normal series through its touch path and is killed
// (SIGKILL) at random moments, several copies at once, each in its own data folder. After every
// run the test opens the store as the next start would and checks that it opens cleanly, that it
// holds every completion the analytics log shows (a start_level N after a solve means level N - 1
// was solved and stored first), and that nothing stored before the run was lost.
//
// 50 kills in `make test`; `make soak` sets STRAKKA_KILLS=500. The seed is printed so that a
// failing series of kill moments can be replayed with STRAKKA_KILL_SEED.
//
// Aimed kills: each player action that stores several values (a solve, the daily reward, a shop
// unlock paid by a rewarded ad, a hint that finishes the level) is run under strace, which kills
// the game at its Nth file write (pwrite64) for N = 1, 2, ... until a run writes fewer than N
// times: every write of the run is a kill moment once. After each kill the watched keys must
// hold one of the states between whole actions, never a part of one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/DateTime.h"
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

// The watched keys' values as the next start would read them ("" for an absent key).
using StoreState = std::vector<std::string>;

std::string Shown(const PreferenceStore& store, const std::string& key) {
    const PreferenceStore::Value* value = store.Find(key);
    if (value == nullptr) return "";
    if (const int* i = std::get_if<int>(value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(value)) return std::to_string(*f);
    return std::get<std::string>(*value);
}

std::string Describe(const std::vector<std::string>& keys, const StoreState& state) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        text += (i ? ", " : "") + keys[i] + "=" + (state[i].empty() ? "(absent)" : state[i]);
    }
    return text;
}

// One scenario: the store it starts on, what it plays, and the states it may leave: before the
// first action, then after each action in turn. "*" stands for the value the unkilled run ends
// with (a time stamp).
struct ActionCase {
    std::string name;
    std::vector<std::string> options;
    std::map<std::string, PreferenceStore::Value> preset;
    std::string replay;
    std::vector<std::string> keys;
    std::vector<StoreState> states;
};

// Ticks of a local time, as "LastRewardTime" stores them.
std::string Ticks(int year, int month, int day, int hour) {
    return std::to_string(engine::DateTime(year, month, day, hour).Ticks());
}

class ActionKillTest : public KillDurabilityTest {
  protected:
    void SetUp() override {
        // scripts/install-deps installs it; a machine without it cannot aim the kills.
        if (!e2e::Installed("strace")) GTEST_SKIP() << "strace is not installed";
        KillDurabilityTest::SetUp();
    }

    // The common start of every run: no first-start sheets (the consent is answered, the
    // notification question answered by the settings asset), fixed frames, and the network
    // said to be online, so that every run of a scenario makes the same writes in the same order.
    std::vector<std::string> GameArgs(const ActionCase& c, const fs::path& data,
                                      const fs::path& replay) const {
        std::vector<std::string> args{e2e::Binary(),  "--headless",       "--fixed-dt",
                                      "0.01",         "--network",        "online",
                                      "--assets-dir", assetsDir.string(), "--data-dir",
                                      data.string(),  "--replay",         replay.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        return args;
    }

    void Prepare(const ActionCase& c, const fs::path& base) {
        fs::create_directories(base);
        PreferenceStore store(base / PreferenceStore::kFileName);
        for (const auto& [key, value] : c.preset) store.Set(key, value);
    }

    // Opens the store in `data` as the next start would: it must open without an error.
    StoreState Read(const ActionCase& c, const fs::path& data) {
        engine::LogCapture log;
        StoreState state;
        {
            PreferenceStore store(data / PreferenceStore::kFileName);
            EXPECT_TRUE(store.IsPersistent());
            for (const std::string& key : c.keys) state.push_back(Shown(store, key));
        }
        for (const auto& entry : log.Entries()) {
            EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
        }
        EXPECT_TRUE(e2e::DamagedFiles(data).empty());
        return state;
    }

    // A scene dump taken at the end of `replay` on a copy of `base`: where to press.
    nlohmann::json Probe(const ActionCase& c, const fs::path& base, const std::string& replay) {
        const fs::path data = scratch / (c.name + "-probe");
        fs::remove_all(data);
        fs::copy(base, data, fs::copy_options::recursive);
        const fs::path file = scratch / (c.name + "-probe.replay");
        const fs::path dump = scratch / (c.name + "-probe.json");
        std::ofstream(file) << replay << "dump-scene " << dump.string() << "\nquit\n";
        const pid_t pid = e2e::Spawn(GameArgs(c, data, file), {}, data / "game.log");
        EXPECT_EQ(e2e::WaitFor(pid, 120), 0) << e2e::ReadText(data / "game.log");
        return fs::exists(dump) ? e2e::ReadJson(dump) : nlohmann::json::object();
    }

    // The leak check of a sanitizer build cannot run in a traced process.
    static inline const std::vector<std::string> kTracedEnv{"LSAN_OPTIONS=detect_leaks=0"};

    // strace's arguments that trace the file writes (pwrite64) into `trace`, and with `killAt`
    // kill the game (SIGKILL) as it enters its write of that number.
    static std::vector<std::string> Traced(const fs::path& trace, int killAt) {
        std::vector<std::string> args{"strace",       "-f", "-qq",           "-o",
                                      trace.string(), "-e", "trace=pwrite64"};
        if (killAt > 0) {
            args.push_back("-e");
            args.push_back("inject=pwrite64:signal=SIGKILL:when=" + std::to_string(killAt));
        }
        return args;
    }

    // The writes a trace shows (a call cut by a thread switch is two lines, counted once).
    static int Writes(const fs::path& trace) {
        std::istringstream lines(e2e::ReadText(trace));
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("pwrite64(") != std::string::npos) ++count;
        }
        return count;
    }

    // Counts the writes of the scenario's unkilled run, then kills a run at each of them.
    void Walk(ActionCase c) {
        SCOPED_TRACE(c.name);
        const fs::path base = scratch / (c.name + "-base");
        Prepare(c, base);
        const fs::path replay = scratch / (c.name + ".replay");
        std::ofstream(replay) << c.replay << "quit\n";

        // The unkilled run: it must end in the last state, and fills in its "*" values.
        const fs::path full = scratch / (c.name + "-full");
        fs::copy(base, full, fs::copy_options::recursive);
        std::vector<std::string> args = Traced(full / "writes.trace", 0);
        const std::vector<std::string> game = GameArgs(c, full, replay);
        args.insert(args.end(), game.begin(), game.end());
        ASSERT_EQ(e2e::WaitFor(e2e::Spawn(args, kTracedEnv, full / "game.log"), 120), 0)
            << e2e::ReadText(full / "game.log");
        const int writes = Writes(full / "writes.trace");
        ASSERT_GT(writes, 0);
        const StoreState finished = Read(c, full);
        for (StoreState& state : c.states) {
            for (std::size_t i = 0; i < state.size(); ++i) {
                if (state[i] == "*") state[i] = finished[i];
            }
        }
        ASSERT_EQ(finished, c.states.back()) << Describe(c.keys, finished) << "\n"
                                             << e2e::ReadText(full / "game.log");
        ASSERT_EQ(Read(c, base), c.states.front());

        // Killed at write N for every N, a batch of runs at once; N = writes + 1 is not killed.
        std::set<std::size_t> seen;
        const int batch = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 6);
        // A walk stops at its own first failure; the next scenario still walks.
        const auto failures = [] {
            return ::testing::UnitTest::GetInstance()
                ->current_test_info()
                ->result()
                ->total_part_count();
        };
        const int failuresBefore = failures();
        for (int first = 1; first <= writes + 1 && failures() == failuresBefore; first += batch) {
            std::vector<std::pair<int, pid_t>> runs;
            for (int n = first; n < first + batch && n <= writes + 1; ++n) {
                const fs::path data = scratch / (c.name + "-kill" + std::to_string(n));
                fs::copy(base, data, fs::copy_options::recursive);
                std::vector<std::string> killed = Traced("/dev/null", n);
                const std::vector<std::string> run = GameArgs(c, data, replay);
                killed.insert(killed.end(), run.begin(), run.end());
                runs.emplace_back(n, e2e::Spawn(killed, kTracedEnv, data / "game.log"));
            }
            for (const auto& [n, run] : runs) {
                const fs::path data = scratch / (c.name + "-kill" + std::to_string(n));
                const int code = e2e::WaitFor(run, 120);
                const std::string what =
                    "killed at write " + std::to_string(n) + " of " + std::to_string(writes);
                const StoreState state = Read(c, data);
                if (n > writes) {
                    // The same run writes the same number of times: this one ends by itself.
                    EXPECT_EQ(code, 0) << what << ": " << e2e::ReadText(data / "game.log");
                    EXPECT_EQ(state, c.states.back()) << what;
                } else {
                    EXPECT_EQ(code, -1) << what << ": the run was not killed\n"
                                        << e2e::ReadText(data / "game.log");
                    const auto at = std::find(c.states.begin(), c.states.end(), state);
                    EXPECT_NE(at, c.states.end())
                        << what << " left a part of an action: " << Describe(c.keys, state);
                    if (at != c.states.end()) seen.insert(at - c.states.begin());
                }
                std::error_code ignored;
                fs::remove_all(data, ignored);
            }
        }
        if (failures() == failuresBefore) {
            std::cout << c.name << ": killed at each of its " << writes << " writes\n";
        }
        // Every state between the actions was met: the kills fell on both sides of each action.
        EXPECT_EQ(seen.size(), c.states.size());
    }

    // A tap at the centre of a dump's active UI object, as replay lines.
    static std::string Tap(const nlohmann::json& dump, const std::string& suffix,
                           const std::string& within = "") {
        const e2e::Pixel p = e2e::CentreOfActive(dump, suffix, within);
        EXPECT_TRUE(p.valid()) << "no " << suffix << " in the dump";
        return "down " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nup\n";
    }

    std::string Solve(const char* series, int number) const {
        const auto level = e2e::ReadJson(e2e::SourceDir() / "assets" /
                                         (std::string(series) + ".json"))["levels"][number - 1];
        std::ostringstream replay;
        e2e::DrawLevel(replay, layout, level);
        return replay.str();
    }

    // The remote configuration's result is stored ("EnableAds") at whatever frame its worker
    // thread ends, which would move the writes around between runs; the scenarios that need no
    // ads fetch from an address that fails at once and stores nothing.
    std::vector<std::string> NoRemote() const {
        return {"--remote-config", "file://" + (scratch / "no-remote-config.json").string()};
    }
    static std::vector<std::string> Joined(std::vector<std::string> a,
                                           const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // What every scenario starts with: the first-start questions answered.
    const std::map<std::string, PreferenceStore::Value> answered{
        {"ConsentActive", 1}, {"IsFirstTime", 0}, {"Hints", 3}};
};

TEST_F(ActionKillTest, ASolveIsKeptWholeOrNotAtAll) {
    // A normal level: its completion and its rank points; a special level: its completion and
    // its two hints.
    Walk({"normal-solve",
          Joined({"--scene", "Main", "--series", "Normal", "--level", "1"}, NoRemote()),
          answered,
          "wait 0.5\n" + Solve("Normal", 1) + "wait 0.8\n",
          {"Normal_Level_Complete", "RankProgress", "CurrentRank"},
          {{"", "", ""}, {"1", "10", ""}}});
    Walk({"special-solve",
          Joined({"--scene", "Main", "--series", "Special", "--level", "1"}, NoRemote()),
          answered,
          "wait 0.5\n" + Solve("Special", 1) + "wait 0.8\n",
          {"Special_Level_Complete", "Hints"},
          {{"", "3"}, {"1", "5"}}});
}

TEST_F(ActionKillTest, TheDailyRewardIsKeptWholeOrNotAtAll) {
    auto preset = answered;
    preset["FirstOpen"] = 0;
    preset["LastRewardTime"] = Ticks(2027, 1, 1, 9);
    Walk({"daily-reward",
          Joined({"--scene", "Menu", "--now", "2027-01-02T11:00"}, NoRemote()),
          preset,
          "wait 1.5\n",
          {"Hints", "LastRewardTime"},
          {{"3", Ticks(2027, 1, 1, 9)}, {"5", "*"}}});
}

TEST_F(ActionKillTest, AShopUnlockPaidByARewardedAdIsKeptWholeOrNotAtAll) {
    auto preset = answered;
    preset["FirstOpen"] = 0;
    preset["LastRewardTime"] = Ticks(2027, 1, 2, 10);  // no daily reward in this run
    // The ads start on the stored switch once the failed fetch has ended, so no remote value
    // is written at a moment that depends on the fetch's worker.
    preset["EnableAds"] = 1;
    ActionCase c{
        "shop-unlock",
        Joined({"--scene", "Menu", "--now", "2027-01-02T11:00", "--ads", "auto,adLength=1"},
               NoRemote()),
        preset,
        "",
        {"Line_Aqua", "RewardView"},
        {{"", ""}, {"1", "1"}}};
    const fs::path base = scratch / "shop-probe-base";
    Prepare(c, base);
    const nlohmann::json menu = Probe(c, base, "wait 2\n");
    const std::string openShop = "wait 2\n" + Tap(menu, "ShopButton") + "wait 1\n";
    const nlohmann::json shop = Probe(c, base, openShop);
    const std::string openLines = openShop + Tap(shop, "LinesTab") + "wait 0.5\n";
    const nlohmann::json lines = Probe(c, base, openLines);
    // Locked, the line plays its rewarded ad, which closes by itself after a second.
    c.replay = openLines + Tap(lines, "Content/Line_Aqua") + "wait 3\n";
    Walk(c);
}

TEST_F(ActionKillTest, AHintThatFinishesTheLevelIsKeptWholeOrNotAtAll) {
    ActionCase c{"hint-solve",
                 Joined({"--scene", "Main", "--series", "Normal", "--level", "1"}, NoRemote()),
                 answered,
                 "",
                 {"Hints", "Normal_Level_Complete", "RankProgress"},
                 // The first press shows the path; the second draws it, which solves the level.
                 {{"3", "", ""}, {"2", "", ""}, {"1", "1", "10"}}};
    const fs::path base = scratch / "hint-probe-base";
    Prepare(c, base);
    const nlohmann::json level = Probe(c, base, "wait 0.5\n");
    const std::string bulb = Tap(level, "HintButton");
    c.replay = "wait 0.5\n" + bulb + "wait 0.5\n" + bulb + "wait 0.8\n";
    Walk(c);
}

}  // namespace
