// End-to-end runs of the real binary: options and their errors, a replayed tap in a window on
// SDL's offscreen driver, and a real pointer click with xdotool on an Xvfb display this test
// starts and stops itself. Each checks the scene dump and the screenshot for the tap's effect.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>

#include "engine/render/TextureFactory.h"
#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::Binary;
using e2e::ReadJson;
using e2e::Shell;
using e2e::WaitFor;
using TempDir = e2e::TempFolder;
namespace fs = std::filesystem;

const nlohmann::json* Object(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

// Where the demo's tap target is, in window pixels, from a headless dump of the first frame.
std::pair<int, int> TargetInWindow(const TempDir& dir) {
    const auto dump = dir / "first.json";
    const auto r =
        Shell(Binary() + " --scene Demo --headless --frames 1 --window 450x800 --dump-scene " +
              dump.string());
    EXPECT_EQ(r.code, 0) << r.output;
    const auto doc = ReadJson(dump);
    const auto* t = Object(doc, "Target");
    if (!t) {
        ADD_FAILURE() << "no Target in the demo scene";
        return {225, 400};
    }
    return {static_cast<int>((*t)["screen"][0].get<double>()),
            static_cast<int>((*t)["screen"][1].get<double>())};
}

// The colour at a window pixel of a screenshot.
engine::Color PixelAt(const fs::path& png, int x, int y) {
    auto tex = engine::TextureFactory::LoadPng(png);
    EXPECT_TRUE(tex) << png;
    return tex ? tex->GetPixel(x, y) : engine::Color::Clear();
}

bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f &&
           std::abs(a.b - b.b) < 0.08f;
}

TEST(BinaryTest, HelpAndBadOptions) {
    auto help = Shell(Binary() + " --help");
    EXPECT_EQ(help.code, 0);
    for (const char* opt :
         {"--headless", "--frames", "--fixed-dt", "--scene", "--data-dir", "--assets-dir",
          "--window", "--network", "--replay", "--screenshot", "--dump-scene"})
        EXPECT_NE(help.output.find(opt), std::string::npos) << opt;
    for (const char* bad :
         {"--frames abc", "--frames 0", "--window 450", "--window 10x10", "--network cable",
          "--fixed-dt -1", "--replay /nonexistent.replay", "--bogus"}) {
        auto r = Shell(Binary() + " --headless " + bad);
        EXPECT_EQ(r.code, 2) << bad << ": " << r.output;
        EXPECT_FALSE(r.output.empty()) << bad;
    }
    auto scene = Shell(Binary() + " --headless --scene Nowhere");
    EXPECT_EQ(scene.code, 2);
    EXPECT_NE(scene.output.find("Nowhere"), std::string::npos);
}

TEST(BinaryTest, BadReplayLineStopsWithFileAndLine) {
    TempDir dir;
    const auto script = dir / "bad.replay";
    std::ofstream(script) << "# tap\ndown 10 20\nmove 1 2 soon\n";
    auto r = Shell(Binary() + " --headless --replay " + script.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(script.string() + ":3: 'move': 'soon' is not a duration"),
              std::string::npos)
        << r.output;
}

TEST(BinaryTest, HeadlessScreenshotAndDumpShowTheDemoScene) {
    TempDir dir;
    auto r = Shell(Binary() + " --scene Demo --headless --frames 3 --fixed-dt 0.02 --data-dir " +
                   (dir / "data").string() + " --screenshot " + (dir / "shot.png").string() +
                   " --dump-scene " + (dir / "dump.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const auto dump = ReadJson(dir / "dump.json");
    EXPECT_EQ(dump["scene"], "Demo");
    EXPECT_EQ(dump["frame"], 3);
    const auto* label = Object(dump, "TapLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"], "Taps: 0");
    EXPECT_EQ((*label)["activeInHierarchy"], true);
    const auto* star = Object(dump, "star");
    ASSERT_TRUE(star);
    EXPECT_EQ((*star)["path"], "Figure/star");
    EXPECT_EQ((*star)["layer"], 9);
    EXPECT_EQ((*star)["components"][0], "engine.SpriteRenderer");
    auto tex = engine::TextureFactory::LoadPng(dir / "shot.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 450);
    EXPECT_EQ(tex->height(), 800);
}

TEST(BinaryTest, ReplayedTapInAnOffscreenWindowChangesTheDisc) {
    TempDir dir;
    const auto [x, y] = TargetInWindow(dir);
    const auto script = dir / "tap.replay";
    std::ofstream(script) << "wait 0.1\nscreenshot " << (dir / "before.png").string() << "\ndown "
                          << x << " " << y << "\nup\nwait 1\nquit\n";
    auto r = Shell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Binary() +
                   " --scene Demo --window 450x800 --fixed-dt 0.016 --replay " + script.string() +
                   " --screenshot " + (dir / "after.png").string() + " --dump-scene " +
                   (dir / "after.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const auto doc = ReadJson(dir / "after.json");
    const auto* label = Object(doc, "TapLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"], "Taps: 1");
    const engine::Color before = PixelAt(dir / "before.png", x, y);
    const engine::Color after = PixelAt(dir / "after.png", x, y);
    EXPECT_FALSE(Near(before, after)) << "the disc changes colour when tapped";
}

TEST(BinaryTest, ReplayedClickOnTheUiButtonResetsTheCount) {
    TempDir dir;
    const auto first = dir / "first.json";
    ASSERT_EQ(
        Shell(Binary() + " --scene Demo --headless --frames 1 --window 450x800 --dump-scene " +
              first.string())
            .code,
        0);
    const auto doc = ReadJson(first);
    const auto* button = Object(doc, "ResetButton");
    const auto* target = Object(doc, "Target");
    ASSERT_TRUE(button && target);
    EXPECT_EQ((*button)["interactable"], true);
    ASSERT_EQ((*button)["rect"].size(), 4u);
    const auto at = [](const nlohmann::json& o) {
        return std::to_string(o["screen"][0].get<double>()) + " " +
               std::to_string(o["screen"][1].get<double>());
    };
    const auto script = dir / "reset.replay";
    std::ofstream(script) << "down " << at(*target) << "\nup\nwait 0.1\ndump-scene "
                          << (dir / "tapped.json").string() << "\ndown " << at(*button)
                          << "\nup\nwait 0.1\n";
    auto r = Shell(Binary() + " --scene Demo --headless --window 450x800 --replay " +
                   script.string() + " --dump-scene " + (dir / "reset.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const auto tapped = ReadJson(dir / "tapped.json");
    const auto reset = ReadJson(dir / "reset.json");
    EXPECT_EQ((*Object(tapped, "TapLabel"))["text"], "Taps: 1");
    EXPECT_EQ((*Object(reset, "TapLabel"))["text"], "Taps: 0");
}

TEST(BinaryTest, RealPointerClickUnderXvfbChangesTheDisc) {
    if (!e2e::Installed("Xvfb") || !e2e::Installed("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    TempDir dir;
    const auto [x, y] = TargetInWindow(dir);
    e2e::Xvfb xvfb(dir / "xvfb.log");
    ASSERT_TRUE(xvfb.running()) << "Xvfb did not start";
    const std::string display = xvfb.env();
    // The frame limit only guards against a hang; the test ends the game with Escape.
    const pid_t game = e2e::Spawn(
        {Binary(), "--scene", "Demo", "--window", "450x800", "--frames", "3000", "--screenshot",
         (dir / "after.png").string(), "--dump-scene", (dir / "after.json").string()},
        {display, "SDL_AUDIODRIVER=dummy"}, dir / "game.log");
    ASSERT_GT(game, 0);
    std::string problem;
    const std::string wid = e2e::FindGameWindow(xvfb, problem);
    ASSERT_FALSE(wid.empty()) << problem;
    // The window is open once the backend says so; then a few frames are drawn.
    ASSERT_TRUE(e2e::WaitForText(dir / "game.log", "Window ", 30))
        << e2e::ReadText(dir / "game.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string click = display + " xdotool mousemove --window " + wid + " " +
                              std::to_string(x) + " " + std::to_string(y) + " sleep 0.2 click 1";
    EXPECT_EQ(Shell(click).code, 0);
    // Escape goes once the game has said it took the tap: on a busy machine it could otherwise
    // take the click and the Escape in one frame and quit first. Under heavy load the X server
    // has been seen never to hand a click to a window whose first frame was still being drawn
    // (SDL's own event log shows no button event at all); one more click is sent then. A click
    // the game did receive is never repeated, so two taps still fail the test.
    if (!e2e::WaitForText(dir / "game.log", "Demo: tap 1", 5)) {
        EXPECT_EQ(Shell(click).code, 0);
    }
    EXPECT_TRUE(e2e::WaitForText(dir / "game.log", "Demo: tap 1", 30))
        << e2e::ReadText(dir / "game.log");
    Shell(display + " xdotool windowfocus --sync " + wid + " key Escape");
    const int code = WaitFor(game, 30);
    const std::string log = e2e::ReadText(dir / "game.log");
    ASSERT_EQ(code, 0) << log;
    const auto doc = ReadJson(dir / "after.json");
    const auto* label = Object(doc, "TapLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"], "Taps: 1") << "one click is one tap, never two\n" << log;
    const engine::Color after = PixelAt(dir / "after.png", x, y);
    EXPECT_TRUE(Near(after, {0.33f, 0.80f, 0.60f, 1.f}))
        << after.r << "," << after.g << "," << after.b;
}

}  // namespace
