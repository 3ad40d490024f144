// The shop end to end: the real binary in a window on an Xvfb display that this test starts and
// stops, the real pointer (xdotool) opening the shop from the menu, unlocking a line that costs
// one rewarded ad (the simulated network closes its ads by itself), picking it, and drawing on
// level 1. The authors' screenshot key takes a picture mid-stroke: the drawn line wears the
// line's colour. Then the stored keys are read.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/TextureFactory.h"
#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::Binary;
using e2e::Pixel;
using e2e::ReadText;
using e2e::Shell;
using e2e::StoredInt;
using Folder = e2e::TempFolder;
namespace fs = std::filesystem;

constexpr const char* kAds = "auto,adLength=1";
const std::string kProbeAds = std::string("--ads ") + kAds;

TEST(ShopFlowTest, ALineUnlockedWithOneAdInTheShopIsTheColourOfTheStrokeOnLevelOne) {
    if (!e2e::Installed("Xvfb") || !e2e::Installed("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    Folder dir;
    const nlohmann::json first = e2e::ProbeAfter(dir, "first", {}, 0.3, kProbeAds);
    const Pixel allow = e2e::CentreOfActive(first, "PermissionDialog/Card/PermissionAllow");
    const Pixel yes = e2e::CentreOfActive(first, "ConsentPanel/Card/Yes");
    ASSERT_TRUE(allow.valid() && yes.valid()) << first.dump().substr(0, 2000);
    const nlohmann::json menu = e2e::ProbeAfter(dir, "menu", {allow, yes}, 3.5, kProbeAds);
    const Pixel shopButton = e2e::CentreOfActive(menu, "ShopButton");
    const Pixel play = e2e::CentreOfActive(menu, "PlayButton");
    ASSERT_TRUE(shopButton.valid() && play.valid()) << menu.dump().substr(0, 2000);
    const nlohmann::json shop =
        e2e::ProbeAfter(dir, "shop", {allow, yes, shopButton}, 3.5, kProbeAds);
    const Pixel linesTab = e2e::CentreOfActive(shop, "LinesTab");
    const Pixel close = e2e::CentreOfActive(shop, "CloseButton", "ShopPopup");
    ASSERT_TRUE(linesTab.valid() && close.valid()) << shop.dump().substr(0, 2000);
    const nlohmann::json lines =
        e2e::ProbeAfter(dir, "lines", {allow, yes, shopButton, linesTab}, 3.5, kProbeAds);
    const Pixel aqua = e2e::CentreOfActive(lines, "Content/Line_Aqua");
    ASSERT_TRUE(aqua.valid()) << lines.dump().substr(0, 2000);
    // Level 1's points, from a run that opens it directly (the same board as through the menu).
    const nlohmann::json level = e2e::ProbeAfter(dir, "level", {}, 0.3, kProbeAds + " --level 1");
    std::vector<Pixel> pieces;
    for (const auto& o : level["objects"])
        if (o["name"] == "Piece")
            pieces.push_back({std::lround(o["screen"][0].get<double>()),
                              std::lround(o["screen"][1].get<double>())});
    const auto series =
        nlohmann::json::parse(ReadText(e2e::SourceDir() / "assets" / "Normal.json"));
    const auto& path = series["levels"][0]["line"];
    ASSERT_EQ(pieces.size(), series["levels"][0]["points"].size());
    const Pixel a = pieces.at(path[0].get<std::size_t>());
    const Pixel b = pieces.at(path[1].get<std::size_t>());
    const Pixel c = pieces.at(path[2].get<std::size_t>());

    e2e::Xvfb x(dir / "xvfb.log");
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const fs::path data = dir / "data";
    const fs::path log = dir / "game.log";
    const pid_t game = e2e::Spawn({Binary(), "--window", "450x800", "--frames", "30000", "--ads",
                                   kAds, "--data-dir", data.string()},
                                  {x.env(), "SDL_AUDIODRIVER=dummy"}, log);
    ASSERT_GT(game, 0);
    std::string problem;
    const std::string wid = e2e::FindGameWindow(x, problem);
    ASSERT_FALSE(wid.empty()) << problem;
    const auto move = [&](Pixel p) { return " " + e2e::MouseMove(wid, p.x, p.y) + " sleep 0.03"; };
    const auto click = [&](Pixel p) {
        return Shell(x.env() + " xdotool" + move(p) +
                     " sleep 0.1 mousedown 1 sleep 0.08 mouseup 1 sleep 0.3")
            .code;
    };
    const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    ASSERT_TRUE(e2e::WaitForText(log, "REMOTE CONFIG READY", 30)) << ReadText(log);
    pause(300);
    EXPECT_EQ(click(allow), 0);
    EXPECT_EQ(click(yes), 0);
    ASSERT_TRUE(e2e::WaitForText(log, "Transition to Menu took", 30)) << ReadText(log);
    pause(500);
    EXPECT_EQ(click(shopButton), 0);
    pause(800);
    EXPECT_EQ(click(linesTab), 0);
    EXPECT_EQ(click(aqua), 0);  // locked: the rewarded ad plays and closes by itself
    pause(3000);
    EXPECT_EQ(click(aqua), 0);  // owned now: put to use
    EXPECT_EQ(click(close), 0);
    pause(800);
    EXPECT_EQ(click(play), 0);
    ASSERT_TRUE(e2e::WaitForText(log, "Transition to Main took", 30)) << ReadText(log);
    pause(500);

    // Two segments drawn, the finger still down on the third point, and the screenshot key.
    std::string drag = "xdotool" + move(a) + " sleep 0.2 mousedown 1 sleep 0.1";
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}}) {
        const int steps =
            std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / 12.0));
        for (int s = 1; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            drag += move({std::lround(from.x + (to.x - from.x) * t),
                          std::lround(from.y + (to.y - from.y) * t)});
        }
        drag += " sleep 0.1";
    }
    drag += " sleep 0.3 key --window " + wid + " c sleep 0.8 mouseup 1 sleep 0.3";
    EXPECT_EQ(Shell(x.env() + " " + drag).code, 0);
    pause(500);
    kill(game, SIGTERM);
    e2e::WaitFor(game, 30);

    EXPECT_EQ(StoredInt(data / "prefs.sqlite3", "Line_Aqua"), 1) << ReadText(log);
    EXPECT_EQ(StoredInt(data / "prefs.sqlite3", "Line"), 1) << ReadText(log);
    fs::path shot;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("Screenshot_", 0) == 0) shot = entry.path();
    ASSERT_FALSE(shot.empty()) << ReadText(log);
    if (const char* keep = std::getenv("STRAKKA_KEEP_SHOTS"))
        fs::copy_file(shot, fs::path(keep) / "shop-e2e-stroke.png",
                      fs::copy_options::overwrite_existing);
    const auto picture = engine::TextureFactory::LoadPng(shot);
    ASSERT_TRUE(picture);
    // The middle of the first segment is drawn in the aqua line's colour.
    const auto colours = nlohmann::json::parse(ReadText(
        e2e::SourceDir() / "assets" / "ShopItemScriptObject.json"))["Lines"][1]["lineColor"];
    const engine::Color drawn =
        picture->GetPixel(static_cast<int>((a.x + b.x) / 2), static_cast<int>((a.y + b.y) / 2));
    EXPECT_NEAR(drawn.r, colours[0].get<float>(), 0.08f);
    EXPECT_NEAR(drawn.g, colours[1].get<float>(), 0.08f);
    EXPECT_NEAR(drawn.b, colours[2].get<float>(), 0.08f);
}

}  // namespace
