// A new player's way into the first level, end to end: the real binary in a window on an Xvfb
// display that this test starts and stops, the real pointer (xdotool) answering the first-start
// questions on the splash, then the menu, the level list and level 1's tile; the game scene
// then shows level 1.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::Binary;
using e2e::CentreOf;
using e2e::Pixel;
using e2e::ProbeAfter;
using e2e::ReadText;
using e2e::Shell;
using Folder = e2e::TempFolder;
namespace fs = std::filesystem;

TEST(MenuFlowTest, SplashMenuLevelListAndTheFirstTileOpenLevelOneWithTheRealPointer) {
    if (!e2e::Installed("Xvfb") || !e2e::Installed("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    Folder dir;
    // Where each press goes, found the way a player finds it: on the screen before it.
    const nlohmann::json first = ProbeAfter(dir, "first", {}, 0.3);
    const Pixel allow = CentreOf(first, "PermissionDialog/Card/PermissionAllow");
    const Pixel yes = CentreOf(first, "ConsentPanel/Card/Yes");
    ASSERT_TRUE(allow.valid() && yes.valid()) << first.dump();
    const nlohmann::json menu = ProbeAfter(dir, "menu", {allow, yes}, 3.5);
    ASSERT_EQ(menu.value("scene", ""), "Menu") << menu.dump().substr(0, 2000);
    const Pixel levels = CentreOf(menu, "MenuPanel/Column/LevelsButton");
    ASSERT_TRUE(levels.valid());
    const nlohmann::json list = ProbeAfter(dir, "list", {allow, yes, levels}, 3.5);
    const Pixel tile = CentreOf(list, "Content/LevelTile");
    ASSERT_TRUE(tile.valid()) << list.dump().substr(0, 2000);

    e2e::Xvfb x(dir / "xvfb.log");
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const fs::path data = dir / "data";
    const fs::path log = dir / "game.log";
    const pid_t game = e2e::Spawn(
        {Binary(), "--window", "450x800", "--frames", "20000", "--data-dir", data.string()},
        {x.env(), "SDL_AUDIODRIVER=dummy"}, log);
    ASSERT_GT(game, 0);
    std::string problem;
    const std::string wid = e2e::FindGameWindow(x, problem);
    ASSERT_FALSE(wid.empty()) << problem;
    auto click = [&](Pixel p) {
        const std::string cmd = x.env() + " xdotool " + e2e::MouseMove(wid, p.x, p.y) +
                                " sleep 0.1 mousedown 1 sleep 0.08 mouseup 1 sleep 0.2";
        return Shell(cmd).code;
    };
    ASSERT_TRUE(e2e::WaitForText(log, "REMOTE CONFIG READY", 30)) << ReadText(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(click(allow), 0);
    EXPECT_EQ(click(yes), 0);
    ASSERT_TRUE(e2e::WaitForText(log, "Transition to Menu took", 30)) << ReadText(log);
    EXPECT_EQ(click(levels), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(click(tile), 0);
    // Level 1 is on the board under the cover, then the cover fades away.
    const bool loaded = e2e::WaitForText(log, "Level Loaded:1", 30) &&
                        e2e::WaitForText(log, "Transition to Main took", 30);
    kill(game, SIGTERM);
    e2e::WaitFor(game, 30);
    ASSERT_TRUE(loaded) << ReadText(log);

    bool opened = false, started = false;
    std::istringstream lines(ReadText(data / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["name"] == "app_open") opened = true;
        if (event["name"] == "start_level" && event["params"]["level"] == "1") started = true;
    }
    EXPECT_TRUE(opened && started) << ReadText(data / "analytics.jsonl");
}

TEST(MenuFlowTest, NowSetsTheLocalClockSoTheDailyRewardCanBeTriedWithoutWaiting) {
    Folder dir;
    const std::string data = (dir / "data").string();
    struct Start {
        const char* now;
        long long hints;  // after this menu start
    };
    const Start starts[] = {
        {"2027-01-01T10:00:00", 3},  // the first menu start of an install grants nothing
        {"2027-01-01T11:00", 5},     // the next one does
        {"2027-01-02T10:59", 5},     // 23 h 59 min later: not yet
        {"2027-01-02T11:01:00", 7},  // a day and a minute later
        {"2026-12-31", 7},           // the clock set back
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.now);
        const auto r =
            Shell(Binary() + " --headless --frames 3 --scene Menu --network online --now " + s.now +
                  " --data-dir " + data);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(e2e::StoredInt(dir / "data" / "prefs.sqlite3", "Hints").value_or(-1),
                  s.hints == 3 ? -1 : s.hints);
    }
}

TEST(MenuFlowTest, AMalformedNowIsAUsageErrorThatSaysWhatIsWrong) {
    struct Bad {
        const char* value;
        const char* says;
    };
    const Bad bad[] = {{"tomorrow", "expected YYYY-MM-DD"},  {"2026-13-01", "no such date"},
                       {"2026-02-29T10:00", "no such date"}, {"2026-01-01T24:00", "no such time"},
                       {"2026-01-01T10:00Z", "time zone"},   {"2026-1-1", "expected YYYY-MM-DD"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.value);
        const auto r = Shell(Binary() + " --headless --frames 1 --now '" + b.value + "'");
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find("--now"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(b.says), std::string::npos) << r.output;
    }
}

}  // namespace
