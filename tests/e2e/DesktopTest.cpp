// The binary as a desktop player and a packager meet it: --version, a --help and a man page that
// say the same, no display is an error, SIGTERM and SIGINT leave with the store checkpointed,
// STRAKKA_ASSETS_DIR is read, and a replay of keys alone (no pointer) plays level 1 and the shop.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::Binary;
using e2e::ReadJson;
using e2e::Shell;
using e2e::TempFolder;
namespace fs = std::filesystem;

// The long options a text names ("--word-word").
std::set<std::string> OptionsIn(const std::string& text) {
    std::set<std::string> out;
    const std::regex option("--([a-z][a-z-]*[a-z])");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        out.insert((*it)[1]);
    return out;
}

// roff as a reader sees it: font changes dropped, escaped hyphens plain.
std::string Unroff(const std::string& roff) {
    return std::regex_replace(std::regex_replace(roff, std::regex(R"(\\f[BRI])"), ""),
                              std::regex(R"(\\-)"), "-");
}

TEST(DesktopTest, VersionHelpAndTheManPageSayTheSame) {
    for (const char* flag : {"--version", "-V"}) {
        const auto v = Shell(Binary() + " " + flag);
        EXPECT_EQ(v.code, 0) << flag;
        EXPECT_TRUE(std::regex_match(
            v.output,
            std::regex("strakka [0-9]+\\.[0-9]+\\.[0-9]+( \\(commit [0-9a-f]+(-dirty)?\\))?\n")))
            << flag << ": " << v.output;
    }
    const auto help = Shell(Binary() + " --help");
    ASSERT_EQ(help.code, 0);
    for (const char* text : {"Splash", "Menu", "Main", "LevelEditor", "Demo", "STRAKKA_ASSETS_DIR",
                             "STRAKKA_FONT_DIR", "XDG_DATA_HOME", "YYYY-MM-DDTHH:MM:SS",
                             "EXIT STATUS", "F11, Alt+Enter", "Tab, Shift+Tab", "gamepad"})
        EXPECT_NE(help.output.find(text), std::string::npos) << text;
    const auto man = Shell(Binary() + " --man-page");
    ASSERT_EQ(man.code, 0);
    EXPECT_EQ(man.output.rfind(".TH STRAKKA 6", 0), 0u) << man.output.substr(0, 80);
    for (const char* section : {".SH OPTIONS", ".SH SCENES", ".SH ENVIRONMENT", ".SH EXIT STATUS"})
        EXPECT_NE(man.output.find(section), std::string::npos) << section;
    // Every option of --help is in the man page and no other; the man page's own flag is in
    // neither.
    const std::set<std::string> inHelp = OptionsIn(help.output);
    EXPECT_EQ(OptionsIn(Unroff(man.output)), inHelp);
    EXPECT_TRUE(inHelp.count("assets-dir"));
    EXPECT_FALSE(inHelp.count("man-page"));
}

TEST(DesktopTest, AWindowRunWithoutADisplayIsAClearErrorWithExitOne) {
    TempFolder dir;
    const auto r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" +
                         dir.path().string() + " " + Binary() + " --frames 5 --data-dir " +
                         (dir / "data").string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("No display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(DesktopTest, SigtermAndSigintQuitWithTheStoreCheckpointedAndExitZero) {
    const struct {
        int signal;
        bool window;
    } runs[] = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::to_string(run.signal) + (run.window ? " window" : " headless"));
        TempFolder dir;
        const fs::path data = dir / "data";
        const fs::path log = dir / "game.log";
        // A run that would go on for ages, on a level, so the store is open and written.
        std::vector<std::string> args = {Binary(),  "--frames", "100000000",  "--fixed-dt", "0.016",
                                         "--level", "1",        "--data-dir", data.string()};
        if (!run.window) args.insert(args.begin() + 1, "--headless");
        const pid_t pid = e2e::Spawn(
            args,
            run.window
                ? std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}
                : std::vector<std::string>{},
            log);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(e2e::WaitForText(log, "Data folder", 30)) << e2e::ReadText(log);
        ASSERT_EQ(kill(pid, run.signal), 0);
        EXPECT_EQ(e2e::WaitFor(pid, 30), 0) << e2e::ReadText(log);
        EXPECT_NE(e2e::ReadText(log).find("Signal " + std::to_string(run.signal)),
                  std::string::npos)
            << e2e::ReadText(log);
        // Closed cleanly: the write-ahead log went into the database file.
        EXPECT_TRUE(fs::exists(data / "prefs.sqlite3"));
        EXPECT_FALSE(fs::exists(data / "prefs.sqlite3-wal") &&
                     fs::file_size(data / "prefs.sqlite3-wal") > 0);
        EXPECT_EQ(e2e::StoredInt(data / "prefs.sqlite3", "IsFirstTime"), 0);
    }
}

TEST(DesktopTest, TheAssetsFolderOfTheEnvironmentIsRead) {
    TempFolder dir;
    fs::copy(e2e::SourceDir() / "assets", dir / "assets");
    // Level 1 turned upside down: its first point at the bottom instead of the top.
    const fs::path normal = dir / "assets" / "Normal.json";
    std::string text = e2e::ReadText(normal);
    const std::string top = "\"points\": [[0,2],[-2,-2],[2,-2]]";
    const auto at = text.find(top);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, top.size(), "\"points\": [[0,-2],[-2,2],[2,2]]");
    std::ofstream(normal) << text;
    const auto r = Shell("STRAKKA_ASSETS_DIR=" + (dir / "assets").string() + " " + Binary() +
                         " --headless --level 1 --frames 30 --data-dir " + (dir / "data").string() +
                         " --dump-scene " + (dir / "dump.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const nlohmann::json dump = ReadJson(dir / "dump.json");
    for (const auto& o : dump["objects"]) {
        if (o["name"] != "Piece") continue;
        EXPECT_GT(o["screen"][1].get<double>(), 400.0) << "the first point is at the bottom";
        break;
    }
}

TEST(DesktopTest, AKeyboardOnlyReplaySolvesLevelOneAndOpensAndClosesTheShop) {
    TempFolder dir;
    // Level 1's triangle: the board cursor starts on point 0 (the top); its neighbours along the
    // segments are bottom left (point 1) and bottom right (point 2).
    const std::string replay =
        "wait 0.5\n"
        "key Tab\n"     // the ring on the home button
        "key Tab\n"     // on the shop button
        "key Return\n"  // opens the shop
        "wait 0.6\n"
        "dump-scene " +
        (dir / "open.json").string() +
        "\n"
        "key Escape\n"  // presses its close button
        "wait 0.6\n"
        "dump-scene " +
        (dir / "closed.json").string() +
        "\n"
        "key Escape\n"  // the keys go back to the board
        "key Return\n"  // the stroke starts on the top point
        "key Left\n"
        "key Return\n"  // top to bottom left
        "key Right\n"
        "key Return\n"  // bottom left to bottom right
        "key Up\n"
        "key Return\n"  // and back to the top: solved
        "wait 0.5\n";
    ASSERT_EQ(replay.find("down"), std::string::npos);
    std::ofstream(dir / "keys.replay") << replay;
    const fs::path data = dir / "data";
    const auto r = Shell(Binary() + " --headless --level 1 --data-dir " + data.string() +
                         " --replay " + (dir / "keys.replay").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const auto shopOpen = [](const nlohmann::json& dump) {
        for (const auto& o : dump["objects"])
            if (o["name"] == "ShopPopup" && o["activeInHierarchy"]) return true;
        return false;
    };
    EXPECT_TRUE(shopOpen(ReadJson(dir / "open.json")));
    EXPECT_FALSE(shopOpen(ReadJson(dir / "closed.json")));
    EXPECT_EQ(e2e::StoredInt(data / "prefs.sqlite3", "Normal_Level_Complete"), 1) << r.output;
}

TEST(DesktopTest, TheKeysAnswerTheFirstStartSheetsOpenTheLevelListAndEscapeComesBack) {
    TempFolder dir;
    const auto dump = [&dir](const std::string& name) {
        return "dump-scene " + (dir / (name + ".json")).string() + "\n";
    };
    // The first start's two sheets ("Don't allow", then "Yes"), then three buttons left of the
    // settings button, where the ring lands once the sheets are gone: the level list's.
    const std::string replay =
        "wait 1\nkey Tab\nkey Tab\nkey Return\nwait 0.6\n"
        "key Tab\nkey Return\nwait 0.6\n"
        "key Left\nkey Left\nkey Left\nkey Return\nwait 1\n" +
        dump("list") +
        "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
        "wait 0.3\n" +
        dump("scrolled") + "key Escape\nwait 1\n" + dump("back");
    std::ofstream(dir / "keys.replay") << replay;
    const fs::path data = dir / "data";
    const auto r = Shell(Binary() + " --headless --scene Menu --data-dir " + data.string() +
                         " --replay " + (dir / "keys.replay").string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(e2e::StoredInt(data / "prefs.sqlite3", "ConsentActive"), 1) << r.output;
    const auto active = [](const nlohmann::json& d, const std::string& name) {
        for (const auto& o : d["objects"])
            if (o["name"] == name) return o["activeInHierarchy"].get<bool>();
        return false;
    };
    const nlohmann::json list = ReadJson(dir / "list.json");
    const nlohmann::json scrolled = ReadJson(dir / "scrolled.json");
    EXPECT_TRUE(active(list, "LevelsPanel"));
    EXPECT_FALSE(active(ReadJson(dir / "back.json"), "LevelsPanel"));
    // Going down the grid scrolled it: the first tile moved up the window.
    const auto firstTileY = [](const nlohmann::json& d) {
        for (const auto& o : d["objects"])
            if (o["name"] == "LevelTile" && o.contains("rect")) return o["rect"][1].get<double>();
        return 0.0;
    };
    EXPECT_LT(firstTileY(scrolled), firstTileY(list) - 50.0);
}

}  // namespace
