// A new player's first level, end to end: the real binary in a window on an Xvfb display that
// this test starts and stops, the real pointer dragged through level 1's solution with xdotool,
// then the stored progress (prefs.sqlite3) and the analytics file checked.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::Binary;
using e2e::ReadText;
using e2e::Shell;
using e2e::StoredInt;
using Folder = e2e::TempFolder;
namespace fs = std::filesystem;

using Pixel = e2e::Point;

// Level 1's solution as window pixels: the pieces' screen positions from a headless scene dump
// (in point order), walked in the order of the level's path.
std::vector<Pixel> SolutionInWindow(const Folder& dir, std::string& problem) {
    const fs::path dump = dir / "layout.json";
    const auto r =
        Shell(Binary() + " --headless --frames 2 --window 450x800 --series Normal --level 1" +
              " --data-dir " + (dir / "probe").string() + " --dump-scene " + dump.string());
    if (r.code != 0) {
        problem = "layout run failed: " + r.output;
        return {};
    }
    std::vector<Pixel> pieces;
    const auto scene = nlohmann::json::parse(ReadText(dump));
    for (const auto& o : scene["objects"]) {
        if (o["name"] == "Piece") pieces.push_back({o["screen"][0], o["screen"][1]});
    }
    const auto series =
        nlohmann::json::parse(ReadText(e2e::SourceDir() / "assets" / "Normal.json"));
    const auto& level = series["levels"][0];
    if (level["levelNo"] != 1 || level["points"].size() != pieces.size()) {
        problem = "level 1 has " + std::to_string(level["points"].size()) + " points, the scene " +
                  std::to_string(pieces.size()) + " pieces";
        return {};
    }
    std::vector<Pixel> path;
    for (int index : level["line"]) path.push_back(pieces.at(static_cast<std::size_t>(index)));
    return path;
}

// One xdotool command: press on the first point, move in steps of a few pixels through the
// others, release on the last.
std::string DragCommand(const std::string& window, const std::vector<Pixel>& path) {
    auto move = [&](Pixel p) { return " " + e2e::MouseMove(window, p) + " sleep 0.02"; };
    std::string cmd = "xdotool" + move(path.front()) + " sleep 0.3 mousedown 1 sleep 0.1";
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Pixel a = path[i - 1], b = path[i];
        const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 12.0));
        for (int s = 1; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            cmd += move({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        cmd += " sleep 0.1";
    }
    return cmd + " mouseup 1 sleep 0.5";
}

TEST(PlayLevelOneTest, DraggingTheRealPointerThroughLevelOneCompletesIt) {
    if (!e2e::Installed("Xvfb") || !e2e::Installed("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    Folder dir;
    std::string problem;
    const std::vector<Pixel> path = SolutionInWindow(dir, problem);
    ASSERT_GE(path.size(), 2u) << problem;

    e2e::Xvfb x(dir / "xvfb.log");
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const fs::path data = dir / "data";
    // The frame limit only guards against a hang; the test ends the game itself.
    const pid_t game = e2e::Spawn({Binary(), "--window", "450x800", "--frames", "20000", "--series",
                                   "Normal", "--level", "1", "--data-dir", data.string()},
                                  {x.env(), "SDL_AUDIODRIVER=dummy"}, dir / "game.log");
    ASSERT_GT(game, 0);
    std::string windowProblem;
    const std::string wid = e2e::FindGameWindow(x, windowProblem);
    ASSERT_FALSE(wid.empty()) << windowProblem;
    // The level is on the board once its first frame ran; a slow machine may take a while.
    ASSERT_TRUE(e2e::WaitForText(dir / "game.log", "Level Loaded:1", 30))
        << ReadText(dir / "game.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    EXPECT_EQ(Shell(x.env() + " " + DragCommand(wid, path)).code, 0);
    kill(game, SIGTERM);
    e2e::WaitFor(game, 30);
    const std::string log = ReadText(dir / "game.log");
    EXPECT_NE(log.find("Level Loaded:1"), std::string::npos) << log;

    EXPECT_EQ(StoredInt(data / "prefs.sqlite3", "Normal_Level_Complete"), 1) << log;

    bool started = false;
    std::istringstream lines(ReadText(data / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["name"] == "start_level" && event["params"]["level"] == "1") started = true;
    }
    EXPECT_TRUE(started) << ReadText(data / "analytics.jsonl");
}

}  // namespace

namespace {

TEST(PlayLevelOneTest, AWrongSeriesOrLevelIsAUsageError) {
    for (const char* bad :
         {"--series Bonus", "--series normal", "--level 0", "--level x", "--level 301"}) {
        SCOPED_TRACE(bad);
        const auto r = Shell(Binary() + " --headless --frames 1 " + bad);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(std::string(bad).substr(0, 7)), std::string::npos) << r.output;
    }
}

}  // namespace
