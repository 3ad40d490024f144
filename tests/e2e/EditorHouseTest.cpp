// The level editor end to end: the real binary in a window on an Xvfb display this test starts,
// the real mouse and keyboard through xdotool. A house is drawn as level 13 of the first group,
// finished with the right button and saved; the game is quit and started again, the level is
// loaded back onto the board, and LevelGroups.json (a copy in the test's folder) holds it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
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

struct Cell {
    int x, y;
};
using Pixel = e2e::Point;

// Walls, both diagonals and the roof in one stroke.
const std::vector<Cell> kHouse{{-2, -3}, {2, -3},  {2, 1},  {-2, 1}, {0, 3},
                               {2, 1},   {-2, -3}, {-2, 1}, {2, -3}};

// Where the editor's cells and controls are in a 450x800 window, from a headless scene dump.
struct Layout {
    std::vector<Pixel> cells;  // column by column (x from -3), each from y = -3 up
    std::map<std::string, Pixel> controls;
    Pixel CellAt(Cell c) const {
        return cells.at(static_cast<std::size_t>((c.x + 3) * 7 + c.y + 3));
    }
};

Layout ReadLayout(const fs::path& dump) {
    Layout layout;
    const auto scene = nlohmann::json::parse(ReadText(dump));
    for (const auto& o : scene["objects"]) {
        if (o["path"] == "EditorBoard/Cell")
            layout.cells.push_back({o["screen"][0], o["screen"][1]});
        if (o["name"] == "LevelNumber" || o["name"] == "Save" || o["name"] == "Load") {
            layout.controls[o["name"]] = {o["screen"][0], o["screen"][1]};
        }
    }
    return layout;
}

std::vector<Cell> PiecesOnBoard(const Layout& layout, const fs::path& dump) {
    std::vector<Cell> found;
    const auto scene = nlohmann::json::parse(ReadText(dump));
    for (const auto& o : scene["objects"]) {
        if (o["name"] != "Piece" || !o["activeInHierarchy"]) continue;
        const Pixel p{o["screen"][0], o["screen"][1]};
        for (int x = -3; x <= 3; ++x) {
            for (int y = -3; y <= 3; ++y) {
                const Pixel c = layout.CellAt({x, y});
                if (std::hypot(c.x - p.x, c.y - p.y) < 5.0) found.push_back({x, y});
            }
        }
    }
    return found;
}

std::string At(const std::string& window, Pixel p) {
    return " " + e2e::MouseMove(window, p) + " sleep 0.05";
}

// Types into the focused field and ends the edit (xdotool's type takes every word after it as
// text, so it runs on its own).
std::string TypeNumber(const e2e::Xvfb& x, const std::string& number) {
    return x.env() + " xdotool type --delay 50 " + number + " && " + x.env() +
           " xdotool sleep 0.1 key Return sleep 0.1";
}

// Starts the editor in a window; "" when it did not come up (with the reason in `problem`).
struct Editor {
    pid_t pid = -1;
    std::string window;
};
Editor StartEditor(const e2e::Xvfb& x, const Folder& dir, const std::string& run,
                   std::string& problem) {
    Editor editor;
    // The frame limit only guards against a hang; the test ends the game itself.
    editor.pid =
        e2e::Spawn({Binary(), "--window", "450x800", "--frames", "30000", "--scene", "LevelEditor",
                    "--assets-dir", (dir / "assets").string(), "--data-dir",
                    (dir / "data").string(), "--dump-scene", (dir / (run + ".json")).string()},
                   {x.env(), "SDL_AUDIODRIVER=dummy"}, dir / (run + ".log"));
    if (editor.pid <= 0) {
        problem = "the game did not start";
        return editor;
    }
    editor.window = e2e::FindGameWindow(x, problem);
    if (!editor.window.empty() &&
        !e2e::WaitForText(dir / (run + ".log"), "LevelEditor: 3 level groups", 30)) {
        problem = "the editor did not open: " + ReadText(dir / (run + ".log"));
        editor.window.clear();
    }
    return editor;
}

TEST(EditorHouseTest, AHouseDrawnWithTheRealMouseIsSavedAndLoadsAgainAfterARestart) {
    if (!e2e::Installed("Xvfb") || !e2e::Installed("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    Folder dir;
    fs::create_directories(dir / "assets");
    fs::copy_file(e2e::SourceDir() / "assets" / "LevelGroups.json",
                  dir / "assets" / "LevelGroups.json");
    const auto probe =
        Shell(Binary() + " --headless --frames 2 --window 450x800 --scene LevelEditor" +
              " --assets-dir " + (dir / "assets").string() + " --data-dir " +
              (dir / "probe").string() + " --dump-scene " + (dir / "layout.json").string());
    ASSERT_EQ(probe.code, 0) << probe.output;
    const Layout layout = ReadLayout(dir / "layout.json");
    ASSERT_EQ(layout.cells.size(), 49u);
    ASSERT_EQ(layout.controls.size(), 3u);

    e2e::Xvfb x(dir / "xvfb.log");
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    std::string problem;
    Editor first = StartEditor(x, dir, "first", problem);
    ASSERT_FALSE(first.window.empty()) << problem;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    std::string draw = "xdotool";
    for (const Cell& c : kHouse) draw += At(first.window, layout.CellAt(c)) + " click 1 sleep 0.05";
    draw += At(first.window, layout.CellAt(kHouse.back())) + " click 3 sleep 0.1";
    draw += At(first.window, layout.controls.at("LevelNumber")) + " click 1 sleep 0.1";
    ASSERT_EQ(Shell(x.env() + " " + draw).code, 0);
    ASSERT_EQ(Shell(TypeNumber(x, "13")).code, 0);
    ASSERT_EQ(Shell(x.env() + " xdotool" + At(first.window, layout.controls.at("Save")) +
                    " click 1 sleep 0.3")
                  .code,
              0);
    ASSERT_TRUE(e2e::WaitForText(dir / "first.log", "Saved level 13", 10))
        << ReadText(dir / "first.log");
    kill(first.pid, SIGTERM);
    EXPECT_EQ(e2e::WaitFor(first.pid, 30), 0) << ReadText(dir / "first.log");

    // On disk, in the first group, in grid order: x, then y.
    const auto groups = e2e::ReadJson(dir / "assets" / "LevelGroups.json");
    nlohmann::json saved;
    for (const auto& level : groups["groups"][0]["levels"]) {
        if (level["levelNo"] == 13) saved = level;
    }
    ASSERT_FALSE(saved.is_null()) << ReadText(dir / "assets" / "LevelGroups.json");
    EXPECT_EQ(saved["points"], nlohmann::json::parse("[[-2,-3],[-2,1],[0,3],[2,-3],[2,1]]"));
    EXPECT_EQ(saved["line"], nlohmann::json::parse("[0,3,4,1,2,4,0,1,3]"));
    EXPECT_TRUE(fs::exists(dir / "assets" / "LevelGroups.json.bak"));

    Editor second = StartEditor(x, dir, "second", problem);
    ASSERT_FALSE(second.window.empty()) << problem;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(Shell(x.env() + " xdotool" + At(second.window, layout.controls.at("LevelNumber")) +
                    " click 1 sleep 0.1")
                  .code,
              0);
    ASSERT_EQ(Shell(TypeNumber(x, "13")).code, 0);
    ASSERT_EQ(Shell(x.env() + " xdotool" + At(second.window, layout.controls.at("Load")) +
                    " click 1 sleep 0.3")
                  .code,
              0);
    ASSERT_TRUE(e2e::WaitForText(dir / "second.log", "Loaded level 13", 10))
        << ReadText(dir / "second.log");
    kill(second.pid, SIGTERM);
    EXPECT_EQ(e2e::WaitFor(second.pid, 30), 0) << ReadText(dir / "second.log");

    const std::vector<Cell> pieces = PiecesOnBoard(layout, dir / "second.json");
    ASSERT_EQ(pieces.size(), 5u) << ReadText(dir / "second.json");
    for (const Cell& c : {Cell{-2, -3}, Cell{2, -3}, Cell{2, 1}, Cell{-2, 1}, Cell{0, 3}}) {
        bool on = false;
        for (const Cell& p : pieces) on = on || (p.x == c.x && p.y == c.y);
        EXPECT_TRUE(on) << "no point at (" << c.x << "," << c.y << ")";
    }
}

}  // namespace
