// A headless run in a window that is not 9:16 shows the same letterboxed view as the real
// window: the game's screen is the 9:16 view, and every object sits at the same window pixels
// as in a window of that size (the SDL offscreen video driver), shifted by the bars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::Binary;
using e2e::Shell;

nlohmann::json Dump(const e2e::TempFolder& dir, const std::string& window, bool headless,
                    const std::string& scene = "Main") {
    const auto file =
        dir / ("dump-" + scene + window + (headless ? "-headless" : "-window") + ".json");
    const std::string env = headless ? "" : "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
    const auto r = Shell(env + Binary() + (headless ? " --headless" : "") + " --scene " + scene +
                         " --frames 5 --fixed-dt 0.02 --window " + window + " --data-dir " +
                         (dir / "data").string() + " --dump-scene " + file.string());
    EXPECT_EQ(r.code, 0) << r.output;
    return e2e::ReadJson(file);
}

// Every object's window position (and UI rectangle) in `b` is the one in `a` moved by (dx, dy).
void ExpectShifted(const nlohmann::json& a, const nlohmann::json& b, double dx, double dy,
                   const std::string& what) {
    ASSERT_EQ(a["objects"].size(), b["objects"].size()) << what;
    ASSERT_GT(a["objects"].size(), 10u) << what;
    for (std::size_t i = 0; i < a["objects"].size(); ++i) {
        const auto& oa = a["objects"][i];
        const auto& ob = b["objects"][i];
        ASSERT_EQ(oa["path"], ob["path"]) << what;
        EXPECT_NEAR(oa["screen"][0].get<double>() + dx, ob["screen"][0].get<double>(), 0.5)
            << what << oa["path"];
        EXPECT_NEAR(oa["screen"][1].get<double>() + dy, ob["screen"][1].get<double>(), 0.5)
            << what << oa["path"];
        if (oa.contains("rect")) {
            EXPECT_NEAR(oa["rect"][0].get<double>() + dx, ob["rect"][0].get<double>(), 0.5)
                << what << oa["path"];
            EXPECT_NEAR(oa["rect"][1].get<double>() + dy, ob["rect"][1].get<double>(), 0.5)
                << what << oa["path"];
            EXPECT_NEAR(oa["rect"][2].get<double>(), ob["rect"][2].get<double>(), 0.5)
                << what << oa["path"];
        }
    }
}

TEST(LetterboxTest, HeadlessWideAndTallWindowsMatchTheRealWindow) {
    e2e::TempFolder dir;
    const auto portrait = Dump(dir, "450x800", true);
    const struct {
        const char* window;
        double dx, dy;
    } cases[] = {{"800x800", 175, 0}, {"450x1000", 0, 100}, {"900x1600", 0, 0}};
    for (const auto& c : cases) {
        const auto headless = Dump(dir, c.window, true);
        const auto window = Dump(dir, c.window, false);
        EXPECT_EQ(headless["screen"], window["screen"]) << c.window;
        ExpectShifted(window, headless, 0, 0,
                      std::string(c.window) + " headless against the window: ");
        if (c.dx > 0 || c.dy > 0) {
            EXPECT_EQ(headless["screen"], portrait["screen"]) << c.window;
            ExpectShifted(portrait, headless, c.dx, c.dy,
                          std::string(c.window) + " against 450x800: ");
        }
    }
}

TEST(LetterboxTest, TheEditorFillsAWideWindowHeadlessAsInTheRealWindow) {
    e2e::TempFolder dir;
    const auto headless = Dump(dir, "800x600", true, "LevelEditor");
    const auto window = Dump(dir, "800x600", false, "LevelEditor");
    EXPECT_EQ(headless["screen"], (nlohmann::json{{"width", 800}, {"height", 600}}));
    EXPECT_EQ(headless["screen"], window["screen"]);
    ExpectShifted(window, headless, 0, 0, "the editor, headless against the window: ");
}

}  // namespace
