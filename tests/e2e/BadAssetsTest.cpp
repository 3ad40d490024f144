// The real binary given odd files in --assets-dir: each is named in one line with what is wrong,
// a level series the game cannot read stops a headless start with exit code 2 (and shows the
// reason in a window) instead of an empty board, and the other assets' errors are seen at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/e2e/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct BadAsset {
    const char* what;
    const char* file;                           // in the assets folder
    std::function<void(const fs::path&)> make;  // puts the odd entry there
    int exitCode;
    std::string says;  // what follows "<file>: " in the one line naming it
};

TEST(BadAssetsTest, EachOddAssetIsNamedInOneLineAndAnUnreadableSeriesStopsTheStart) {
    const BadAsset cases[] = {
        {"a series tagged as another asset", "Normal.json",
         [](const fs::path& p) { Write(p, R"({"asset": "Colors", "_colors": []})"); }, 2,
         R"(asset: names "Colors", expected "Levels")"},
        {"a series that is not JSON", "Special.json",
         [](const fs::path& p) { Write(p, R"({"levelType": "Special", "levels": [)"); }, 2,
         "not valid JSON"},
        {"an unclosed nest 300,000 deep", "Normal.json",
         [](const fs::path& p) { Write(p, R"({"levels": )" + std::string(300000, '[')); }, 2,
         "levels[0][0]"},
        {"a series with no level left", "Normal.json",
         [](const fs::path& p) { Write(p, R"({"levelType": "Normal", "levels": []})"); }, 2,
         "levels: holds no level the game can play"},
        {"a series that is a folder", "Normal.json",
         [](const fs::path& p) { fs::create_directory(p); }, 2, "is a folder, not a file"},
        {"a series that is a dangling link", "Special.json",
         [](const fs::path& p) { fs::create_symlink("gone.json", p); }, 2,
         "is a link whose target gone.json does not exist"},
        {"a series that is a loop of links", "Normal.json",
         [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, 2, "is a loop of links"},
        // Assets the game can go on without: named at start, and the game runs.
        {"a palette colour out of range", "Colors.json",
         [](const fs::path& p) {
             Write(p, R"({"asset": "Colors", "_colors": [[1, 1, 1], [0.5, 2, 0]]})");
         },
         0, "_colors[1][1]: expected a number from 0 to 1"},
        {"a shop catalogue that is a folder", "ShopItemScriptObject.json",
         [](const fs::path& p) { fs::create_directory(p); }, 0, "is a folder, not a file"},
    };
    for (const BadAsset& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::TempFolder dir;
        fs::create_directories(dir / "assets");
        const fs::path entry = dir / "assets" / c.file;
        c.make(entry);
        const auto r =
            e2e::Shell(e2e::Binary() + " --headless --scene Menu --frames 3" + " --assets-dir " +
                       (dir / "assets").string() + " --data-dir " + (dir / "data").string());
        EXPECT_EQ(r.code, c.exitCode) << r.output;
        EXPECT_EQ(Count(r.output, entry.string()), 1) << r.output;
        EXPECT_EQ(Count(r.output, entry.string() + ": " + c.says), 1) << r.output;
        if (c.exitCode == 2) {
            EXPECT_NE(r.output.find("strakka: cannot start"), std::string::npos) << r.output;
        } else {
            EXPECT_NE(r.output.find("Capping period started"), std::string::npos) << r.output;
        }
    }
}

TEST(BadAssetsTest, AWindowShowsWhySeriesCannotBeReadInsteadOfAnEmptyBoard) {
    // Asked for a level, the series are checked before the first frame; opening on the game's
    // own first scene, right after it.
    for (const std::string start : {"--level 3", ""}) {
        SCOPED_TRACE("options: " + start);
        e2e::TempFolder dir;
        fs::create_directories(dir / "assets");
        Write(dir / "assets" / "Normal.json", R"({"asset": "Colors", "_colors": []})");
        const auto r = e2e::Shell(
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + e2e::Binary() + " --frames 5 " +
            start + " --assets-dir " + (dir / "assets").string() + " --data-dir " +
            (dir / "data").string() + " --dump-scene " + (dir / "dump.json").string() +
            " --screenshot " + (dir / "error.png").string());
        ASSERT_EQ(r.code, 0) << r.output;
        const nlohmann::json dump = e2e::ReadJson(dir / "dump.json");
        EXPECT_EQ(dump["scene"], "StartupError");
        std::string title, reason;
        bool quit = false;
        for (const auto& object : dump["objects"]) {
            if (object["path"] == "StartupError/Title") title = object.value("text", "");
            if (object["path"] == "StartupError/Reason") reason = object.value("text", "");
            if (object["path"] == "StartupError/Quit") quit = object.value("interactable", false);
        }
        EXPECT_EQ(title, "Strakka cannot start");
        EXPECT_EQ(reason, (dir / "assets" / "Normal.json").string() +
                              R"(: asset: names "Colors", expected "Levels")");
        EXPECT_TRUE(quit);
        EXPECT_TRUE(fs::exists(dir / "error.png"));
    }
}

}  // namespace
