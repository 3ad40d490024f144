// The settings popup end to end: the real binary in a window (started on level 1, past the menu)
// on an Xvfb display that this test starts and stops, the real pointer (xdotool) answering the
// first-start sheets, opening the settings popup from its corner button, switching sound off and
// closing the popup; then the preference store (prefs.sqlite3) is read. A last click where the
// switch was lands on the game below, which shows the popup really closed.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::Binary;
using e2e::Pixel;
using e2e::ReadText;
using e2e::Shell;
using e2e::StoredInt;
namespace fs = std::filesystem;

// The centres of the active buttons of a scene dump, by path.
std::map<std::string, Pixel> Buttons(const fs::path& dump) {
    std::map<std::string, Pixel> out;
    const auto scene = nlohmann::json::parse(ReadText(dump));
    for (const auto& o : scene["objects"]) {
        if (!o.contains("interactable") || !o["activeInHierarchy"].get<bool>()) continue;
        const auto& r = o["rect"];
        out[o["path"]] = {std::lround(r[0].get<double>() + r[2].get<double>() / 2),
                          std::lround(r[1].get<double>() + r[3].get<double>() / 2)};
    }
    return out;
}

std::string Tap(Pixel p) {
    return "down " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nup\n";
}

// The settings button on the game scene's top bar.
constexpr const char* kSettingsButton = "GamePlayCanvas/GamePlayPanel/TopBar/SettingsButton";

// Where the buttons are at 450x800, from headless runs of the same binary: first the start-up
// sheets and the settings button, then, with those pressed, the open settings popup.
bool Measure(const e2e::TempFolder& dir, std::map<std::string, Pixel>& at, std::string& problem) {
    const fs::path first = dir / "start.json";
    // The game scene's settings button (the binary starts on the splash unless told otherwise).
    auto r = Shell(Binary() +
                   " --headless --scene Main --fixed-dt 0.0166667 --frames 60 --window 450x800" +
                   " --data-dir " + (dir / "probe1").string() + " --dump-scene " + first.string());
    if (r.code != 0) {
        problem = "first layout run failed: " + r.output;
        return false;
    }
    at = Buttons(first);
    for (const char* name :
         {"PermissionDialog/Card/PermissionAllow", "ConsentPanel/Card/Yes", kSettingsButton}) {
        if (!at.count(name)) {
            problem = std::string("no ") + name + " in the first frames: " + ReadText(first);
            return false;
        }
    }
    const fs::path replay = dir / "open.replay";
    const fs::path second = dir / "open.json";
    std::ofstream(replay) << "wait 1\n"
                          << Tap(at["PermissionDialog/Card/PermissionAllow"]) << "wait 0.3\n"
                          << Tap(at["ConsentPanel/Card/Yes"]) << "wait 0.5\n"
                          << Tap(at[kSettingsButton]) << "wait 0.8\n"
                          << "dump-scene " << second.string() << "\nquit\n";
    r = Shell(Binary() + " --headless --scene Main --fixed-dt 0.0166667 --window 450x800" +
              " --data-dir " + (dir / "probe2").string() + " --replay " + replay.string());
    if (r.code != 0) {
        problem = "second layout run failed: " + r.output;
        return false;
    }
    for (const auto& [name, p] : Buttons(second)) at[name] = p;
    for (const char* name :
         {"Canvas/SettingPopup/Card/SoundRow/Switch", "Canvas/SettingPopup/Card/CloseButton"}) {
        if (!at.count(name)) {
            problem = std::string("no ") + name +
                      " once the settings button was pressed: " + ReadText(second);
            return false;
        }
    }
    return true;
}

TEST(SettingsWindowTest, TheRealPointerOpensSettingsSwitchesSoundOffAndClosesThePopup) {
    if (!e2e::Installed("Xvfb") || !e2e::Installed("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    e2e::TempFolder dir;
    std::map<std::string, Pixel> at;
    std::string problem;
    ASSERT_TRUE(Measure(dir, at, problem)) << problem;

    e2e::Xvfb x(dir / "xvfb.log");
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const fs::path data = dir / "data";
    // The frame limit only guards against a hang; the test ends the game itself.
    const pid_t game = e2e::Spawn({Binary(), "--scene", "Main", "--window", "450x800", "--frames",
                                   "20000", "--data-dir", data.string()},
                                  {x.env(), "SDL_AUDIODRIVER=dummy"}, dir / "game.log");
    ASSERT_GT(game, 0);
    std::string windowProblem;
    const std::string wid = e2e::FindGameWindow(x, windowProblem);
    ASSERT_FALSE(wid.empty()) << windowProblem;
    ASSERT_TRUE(e2e::WaitForText(dir / "game.log", "Level Loaded:1", 30))
        << ReadText(dir / "game.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    auto click = [&](const std::string& name, double pauseAfter) {
        const Pixel p = at.at(name);
        const std::string cmd = "xdotool " + e2e::MouseMove(wid, p.x, p.y) +
                                " sleep 0.1 click 1 sleep " + std::to_string(pauseAfter);
        EXPECT_EQ(Shell(x.env() + " " + cmd).code, 0) << name;
    };
    // What the game stored, once it is there (a busy machine may take a while to draw the frame
    // that handles a click).
    const fs::path db = data / "prefs.sqlite3";
    auto storedSoon = [&](const std::string& key, long long value) {
        for (int i = 0; i < 100; ++i) {
            if (StoredInt(db, key) == value) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    click("PermissionDialog/Card/PermissionAllow", 0.5);
    click("ConsentPanel/Card/Yes", 0.3);
    ASSERT_TRUE(storedSoon("ConsentActive", 1)) << ReadText(dir / "game.log");
    click(kSettingsButton, 1.2);
    click("Canvas/SettingPopup/Card/SoundRow/Switch", 0.2);
    EXPECT_TRUE(storedSoon("IsSoundEnable", 0)) << ReadText(dir / "game.log");
    click("Canvas/SettingPopup/Card/CloseButton", 1.5);
    click("Canvas/SettingPopup/Card/SoundRow/Switch", 1.0);
    kill(game, SIGTERM);
    e2e::WaitFor(game, 30);
    const std::string log = ReadText(dir / "game.log");

    // Switched off once: had the popup stayed open, the last click would have switched it on.
    EXPECT_EQ(StoredInt(data / "prefs.sqlite3", "IsSoundEnable"), 0) << log;
    EXPECT_EQ(StoredInt(data / "prefs.sqlite3", "IsMusicEnable"), std::nullopt) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
