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
using e2e::ReadText;
using e2e::Shell;
using Folder = e2e::TempFolder;
namespace fs = std::filesystem;

struct Pixel {
    long x = -1, y = -1;
    bool valid() const { return x >= 0; }
};

// The centre of the first UI object whose path ends with `suffix`, in window pixels.
Pixel CentreOf(const nlohmann::json& dump, const std::string& suffix) {
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (!o.contains("rect") || path.size() < suffix.size() ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const auto& r = o["rect"];
        return {std::lround(r[0].get<double>() + r[2].get<double>() / 2),
                std::lround(r[1].get<double>() + r[3].get<double>() / 2)};
    }
    return {};
}

// Runs the headless game on a fresh install through `taps` (window pixels, each followed by
// `pause` seconds), dumps the scene and returns it: where the next thing to press is.
nlohmann::json ProbeAfter(const Folder& dir, const std::string& name,
                          const std::vector<Pixel>& taps, double pause) {
    const fs::path script = dir / (name + ".replay");
    const fs::path dump = dir / (name + ".json");
    std::ofstream out(script);
    out << "wait 0.3\n";
    for (const Pixel& p : taps)
        out << "down " << p.x << ' ' << p.y << "\nup\nwait " << pause << "\n";
    out << "dump-scene " << dump.string() << "\n";
    out.close();
    const auto r = Shell(Binary() + " --headless --window 450x800 --replay " + script.string() +
                         " --data-dir " + (dir / (name + "-data")).string());
    if (r.code != 0) return {{"error", r.output}};
    return nlohmann::json::parse(ReadText(dump));
}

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
    const Pixel levels = CentreOf(menu, "MenuPanel/LevelsButton");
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
        const std::string cmd = x.env() + " xdotool mousemove --window " + wid + " " +
                                std::to_string(p.x) + " " + std::to_string(p.y) +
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

}  // namespace
