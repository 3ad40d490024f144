// A headless run in a window that is not 9:16 shows the same letterboxed view as the real
// window: the game's screen is the 9:16 view, and every object sits at the same window pixels
// as in a window of that size (the SDL offscreen video driver), shifted by the bars.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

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

// Every object of `b` is in `a` (the n-th of its path matched with the n-th), its window position
// (and UI rectangle) moved by (dx, dy). `a` may hold more: a windowed run also has the simulated
// ad network's overlay, which a headless run does without; the overlay is never compared.
void ExpectShifted(const nlohmann::json& a, const nlohmann::json& b, double dx, double dy,
                   const std::string& what) {
    ASSERT_GT(b["objects"].size(), 10u) << what;
    std::map<std::string, std::vector<const nlohmann::json*>> inA;
    for (const auto& o : a["objects"]) inA[o["path"].get<std::string>()].push_back(&o);
    std::map<std::string, std::size_t> seen;
    for (const auto& ob : b["objects"]) {
        const std::string path = ob["path"].get<std::string>();
        // The ad network's overlay appears once the remote values have come back from their
        // worker thread, which may or may not be within the run's few frames.
        if (path.rfind("IAdNetwork", 0) == 0) continue;
        const auto& candidates = inA[path];
        const std::size_t n = seen[path]++;
        ASSERT_LT(n, candidates.size()) << what << path << " is missing";
        const auto& oa = *candidates[n];
        EXPECT_NEAR(oa["screen"][0].get<double>() + dx, ob["screen"][0].get<double>(), 0.5)
            << what << path;
        EXPECT_NEAR(oa["screen"][1].get<double>() + dy, ob["screen"][1].get<double>(), 0.5)
            << what << path;
        if (oa.contains("rect")) {
            EXPECT_NEAR(oa["rect"][0].get<double>() + dx, ob["rect"][0].get<double>(), 0.5)
                << what << path;
            EXPECT_NEAR(oa["rect"][1].get<double>() + dy, ob["rect"][1].get<double>(), 0.5)
                << what << path;
            EXPECT_NEAR(oa["rect"][2].get<double>(), ob["rect"][2].get<double>(), 0.5)
                << what << path;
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
