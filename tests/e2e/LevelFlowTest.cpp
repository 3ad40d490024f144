// A player's round through the level screens, end to end: the real binary in a window on an Xvfb
// display this test starts and stops, the real pointer (xdotool) and `--ads auto`. From the menu's
// Play button to level 1, solved by dragging; the level-complete panel; "No, Thanks" to level 2;
// home, the quit popup's "Leave" and back to the menu. Then what was stored and logged.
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
using e2e::ReadText;
using e2e::Shell;
using e2e::StoredInt;
using Folder = e2e::TempFolder;
namespace fs = std::filesystem;

// The window pixels of the board's pieces, in the level's point order.
std::vector<Pixel> Pieces(const nlohmann::json& dump) {
    std::vector<Pixel> out;
    for (const auto& o : dump["objects"]) {
        if (o["name"] == "Piece" && o["activeInHierarchy"] == true) {
            out.push_back({std::lround(o["screen"][0].get<double>()),
                           std::lround(o["screen"][1].get<double>())});
        }
    }
    return out;
}

// Waits until `text` occurs `count` times in the file (the game's log), at most `seconds`.
bool WaitForCount(const fs::path& file, const std::string& text, int count, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        const std::string all = ReadText(file);
        int found = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++found;
        if (found >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

TEST(LevelFlowTest, PlaySolveContinueHomeAndLeaveWithTheRealPointer) {
    if (!e2e::Installed("Xvfb") || !e2e::Installed("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    Folder dir;
    // Where each press goes, found on the screen before it.
    const nlohmann::json first = e2e::ProbeAfter(dir, "first", {}, "--ads auto");
    const Pixel allow = CentreOf(first, "PermissionDialog/Card/PermissionAllow");
    const Pixel yes = CentreOf(first, "ConsentPanel/Card/Yes");
    ASSERT_TRUE(allow.valid() && yes.valid()) << first.dump().substr(0, 2000);
    const nlohmann::json menu =
        e2e::ProbeAfter(dir, "menu", {{allow, 0.3}, {yes, 3.5}}, "--ads auto");
    ASSERT_EQ(menu.value("scene", ""), "Menu") << menu.dump().substr(0, 2000);
    const Pixel play = CentreOf(menu, "MenuPanel/Column/PlayButton");
    ASSERT_TRUE(play.valid());
    const nlohmann::json level =
        e2e::ProbeAfter(dir, "level", {{allow, 0.3}, {yes, 3.5}, {play, 2.0}}, "--ads auto");
    ASSERT_EQ(level.value("scene", ""), "Main") << level.dump().substr(0, 2000);
    const std::vector<Pixel> pieces = Pieces(level);
    const Pixel next = CentreOf(level, "LevelCompletePanel/Card/NextLevelButton");
    const Pixel home = CentreOf(level, "TopBar/HomeButton");
    ASSERT_TRUE(next.valid() && home.valid());
    const auto levelOne =
        nlohmann::json::parse(ReadText(e2e::SourceDir() / "assets" / "Normal.json"))["levels"][0];
    ASSERT_EQ(pieces.size(), levelOne["points"].size()) << level.dump().substr(0, 2000);
    const nlohmann::json quit = e2e::ProbeAfter(
        dir, "quit", {{allow, 0.3}, {yes, 3.5}, {play, 2.0}, {home, 0.8}}, "--ads auto");
    const Pixel leave = CentreOf(quit, "QuitChallengePopup/Card/YesButton");
    ASSERT_TRUE(leave.valid()) << quit.dump().substr(0, 2000);

    e2e::Xvfb x(dir / "xvfb.log");
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const fs::path data = dir / "data";
    const fs::path log = dir / "game.log";
    const pid_t game = e2e::Spawn({Binary(), "--window", "450x800", "--ads", "auto", "--frames",
                                   "30000", "--data-dir", data.string()},
                                  {x.env(), "SDL_AUDIODRIVER=dummy"}, log);
    ASSERT_GT(game, 0);
    std::string problem;
    const std::string wid = e2e::FindGameWindow(x, problem);
    ASSERT_FALSE(wid.empty()) << problem;
    auto pointer = [&](const std::string& what) {
        return Shell(x.env() + " xdotool " + what).code;
    };
    auto at = [&](Pixel p) { return e2e::MouseMove(wid, p.x, p.y); };
    auto click = [&](Pixel p) {
        return pointer(at(p) + " sleep 0.1 mousedown 1 sleep 0.08 mouseup 1 sleep 0.2");
    };
    auto finished = [&] {
        kill(game, SIGTERM);
        e2e::WaitFor(game, 30);
    };

    ASSERT_TRUE(e2e::WaitForText(log, "REMOTE CONFIG READY", 30)) << ReadText(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(click(allow), 0);
    EXPECT_EQ(click(yes), 0);
    ASSERT_TRUE(e2e::WaitForText(log, "Transition to Menu took", 30)) << ReadText(log);
    EXPECT_EQ(click(play), 0);
    ASSERT_TRUE(e2e::WaitForText(log, "Transition to Main took", 30)) << ReadText(log);

    // Level 1 by dragging: down on the path's first point, through the others in small steps.
    std::string drag;
    Pixel from = pieces[levelOne["line"][0].get<std::size_t>()];
    drag += at(from) + " sleep 0.1 mousedown 1 sleep 0.1";
    for (std::size_t i = 1; i < levelOne["line"].size(); ++i) {
        const Pixel to = pieces[levelOne["line"][i].get<std::size_t>()];
        for (int s = 1; s <= 8; ++s) {
            const Pixel p{from.x + (to.x - from.x) * s / 8, from.y + (to.y - from.y) * s / 8};
            drag += " " + at(p) + " sleep 0.03";
        }
        from = to;
    }
    drag += " sleep 0.1 mouseup 1";
    EXPECT_EQ(pointer(drag), 0);
    // The panel after the solve; "No, Thanks" after three seconds loads level 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(3800));
    EXPECT_EQ(click(next), 0);
    const bool second = e2e::WaitForText(log, "Level Loaded:2", 30);
    EXPECT_TRUE(second) << ReadText(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(click(home), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_EQ(click(leave), 0);
    const bool back = WaitForCount(log, "Transition to Menu took", 2, 30);
    finished();
    ASSERT_TRUE(second && back) << ReadText(log);

    const fs::path db = data / "prefs.sqlite3";
    EXPECT_EQ(StoredInt(db, "Normal_Level_Complete"), 1);
    EXPECT_EQ(StoredInt(db, "RankProgress"), 10);
    EXPECT_NE(StoredInt(db, "Hints"), 0) << "no hint was spent";
    std::vector<std::string> started;
    bool adEvent = false;
    std::istringstream lines(ReadText(data / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        const std::string name = event["name"];
        if (name == "start_level") started.push_back(event["params"]["level"]);
        if (name == "ad_impression" || name.rfind("af_", 0) == 0) adEvent = true;
    }
    EXPECT_EQ(started, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(adEvent) << ReadText(data / "analytics.jsonl");
}

}  // namespace
