// The real binary, headless: a replay that answers the first-start dialogs, spends the hints and
// presses the hint button once more, with --ads auto, shows the rewarded ad in its screenshot and
// grants the hint once the ad has closed by itself. Wrong service options are usage errors. The
// notification permission's answer is kept from one start to the next.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/render/TextureFactory.h"
#include "tests/monetization/LoopbackServer.h"

namespace monetization_test {
namespace {

namespace fs = std::filesystem;

// The code stays -1 unless the shell ran and exited normally, so a start that failed can't pass
// for the 0 or the 2 the tests expect.
struct ShellRun {
    int code = -1;
    std::string output;
};

// Runs the command through popen and waits for its end. The appended redirection folds stderr into
// the output, so a test finds a message whichever stream it was written to. In a "cd X && binary"
// line it applies to the binary alone.
ShellRun Shell(const std::string& command) {
    ShellRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, p)) r.output += buffer;
    // pclose waits for the shell and returns a wait status, not an exit code, hence the decoding.
    // It comes after the read loop has met end of file, so the output is complete.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Binary() {
    return std::string(STRAKKA_BINARY_DIR) + "/app/strakka";
}

// Reads one value from the game's preference database between runs. Opening it read-only keeps a
// missing database missing instead of creating an empty one. No file, no prefs table and no such
// key all give nullopt, which compares unequal to any expected number. A stored value that isn't
// numeric text would be converted to 0 by SQLite.
std::optional<long long> StoredInt(const fs::path& db, const std::string& key) {
    sqlite3* handle = nullptr;
    std::optional<long long> value;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
        }
        // The statement has to go before the connection: sqlite3_close refuses to close while a
        // statement is alive. When the prepare failed, stmt is null and finalizing it does
        // nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return value;
}

// A scratch folder that lives as long as the object. Its name depends on the process id alone, so
// two objects alive at once would share one path and the second would wipe the first. The looping
// tests therefore create it inside the loop body, one per case.
class Folder {
  public:
    Folder() : path_(fs::temp_directory_path() / ("strakka-ads-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left behind, so a test starts
        // without old preferences or screenshots.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

TEST(BinaryAdsTest, ARewardedHintShowsTheAdOverlayAndGrantsTheHintAfterItCloses) {
    Folder dir;
    const fs::path replay =
        fs::path(STRAKKA_SOURCE_DIR) / "tests/monetization/rewarded-hint.replay";
    // The run starts inside the scratch folder because the two screenshots are looked up there
    // afterwards.
    const ShellRun r = Shell("cd " + dir.path().string() + " && " + Binary() +
                             " --headless --scene Main --ads auto --window 450x800 --level 300 "
                             "--data-dir " +
                             (dir.path() / "data").string() + " --replay " + replay.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Ad network: showing REWARDED \"android-rewarded\" for BuyHint"),
              std::string::npos)
        << r.output;

    // Both images must load before their pixels are read; the assertion ends the test if either is
    // missing.
    auto ad = engine::TextureFactory::LoadPng(dir.path() / "ad.png");
    auto after = engine::TextureFactory::LoadPng(dir.path() / "after.png");
    ASSERT_TRUE(ad && after);
    // Mid-screen, left of the texts: the ad's backdrop while it runs, the game's background after.
    const engine::Color during = ad->GetPixel(20, 400);
    const engine::Color later = after->GetPixel(20, 400);
    // The three channels are added up as a rough brightness. If the ad's pixel sums to 0.20 it
    // passes as dark, and the later pixel must then sum to more than 0.30.
    EXPECT_LT(during.r + during.g + during.b, 0.25f);
    EXPECT_GT(later.r + later.g + later.b, during.r + during.g + during.b + 0.1f);

    const fs::path prefs = dir.path() / "data" / "prefs.sqlite3";
    // Read from disk after the process has ended, so this checks what was saved, not just what the
    // running game held. RewardView at 1 means the one ad was counted once.
    EXPECT_EQ(StoredInt(prefs, "Hints"), 1) << r.output;
    EXPECT_EQ(StoredInt(prefs, "RewardView"), 1);
    EXPECT_EQ(StoredInt(prefs, "ConsentActive"), 1);
}

TEST(BinaryAdsTest, WrongServiceOptionsAreRefusedWithTheSettingNamed) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--ads fillRate=1.5", "fillRate: 1.5 is outside 0..1"},
        {"--ads adLength=0", "adLength: 0 is outside 0.5..120"},
        {"--ads seed=-1", "seed: \"-1\" is not a whole number"},
        {"--ads colour=red", "unknown setting \"colour\""},
        {"--ads fillRate", "\"fillRate\" is not NAME=VALUE or auto"},
        {"--remote-config ftp://127.0.0.1/x", "must be an http://, https:// or file:// address"},
    };
    // The single frame bounds the run: if a bad option were accepted, the game would end by itself
    // and the exit code would differ from 2 instead of the test hanging.
    for (const Case& c : cases) {
        const ShellRun r = Shell(Binary() + " --headless --frames 1 " + c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    const ShellRun help = Shell(Binary() + " --help");
    EXPECT_NE(help.output.find("--ads"), std::string::npos);
    EXPECT_NE(help.output.find("fillRate 0..1"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--remote-config"), std::string::npos);
}

// Writes straight into the database while no game runs. It doesn't create the prefs table, so a
// run must have done so first. The key is pasted into the SQL text and must hold no single quote.
// The function returns void because ASSERT_EQ needs that, and a failed assertion leaves only this
// function, not the calling test.
void StoreInt(const fs::path& db, const std::string& key, int value) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('" + key +
                            "', 'int', " + std::to_string(value) + ")";
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

TEST(BinaryAdsTest, AMalformedSettingsAssetIsReportedWithTheFieldAndThePlayerKeepsEverything) {
    struct Case {
        const char* what;
        std::string replace, with;
        const char* says;
    };
    // Each case swaps the first match of one text in the shipped settings for a broken one, so the
    // rest of the file stays as shipped. The last case doubles the opening brace.
    const Case cases[] = {
        {"a rate out of range", "\"fillRate\": 1.0", "\"fillRate\": 2",
         "GameSettings.json: ads: fillRate: 2 is outside 0..1"},
        {"a required section missing", "\"_consentSetting\"", "\"_elsewhere\"",
         "GameSettings.json: _consentSetting: missing"},
        {"an unknown permission answer", "\"permission\": \"ask\"", "\"permission\": \"maybe\"",
         "messaging.permission: expected ask, granted, denied or never"},
        {"not JSON", "{", "{{", "GameSettings.json"},
    };
    std::ifstream in(fs::path(STRAKKA_SOURCE_DIR) / "assets/GameSettings.json");
    const std::string shipped((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        const fs::path data = dir.path() / "data";
        // This short run with the intact settings creates the preference database that the two
        // writes below need.
        ASSERT_EQ(Shell(Binary() + " --headless --frames 2 --data-dir " + data.string()).code, 0);
        StoreInt(data / "prefs.sqlite3", "Hints", 7);
        StoreInt(data / "prefs.sqlite3", "Normal_Level_Complete", 3);
        std::string broken = shipped;
        const std::size_t at = broken.find(c.replace);
        // Fails if the shipped asset no longer contains the text to replace, or couldn't be read
        // at all; without this the case would have nothing to break.
        ASSERT_NE(at, std::string::npos);
        broken.replace(at, c.replace.size(), c.with);
        fs::create_directories(dir.path() / "assets");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game reads it.
        std::ofstream(dir.path() / "assets" / "GameSettings.json") << broken;
        const ShellRun r =
            Shell(Binary() + " --headless --scene Main --frames 120 --data-dir " + data.string() +
                  " --assets-dir " + (dir.path() / "assets").string());
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // Three completed levels were stored above, so loading level 4 shows that the progress was
        // read in spite of the broken settings.
        EXPECT_NE(r.output.find("Level Loaded:4"), std::string::npos) << r.output;
        EXPECT_EQ(StoredInt(data / "prefs.sqlite3", "Hints"), 7);
        EXPECT_EQ(StoredInt(data / "prefs.sqlite3", "Normal_Level_Complete"), 3);
    }
}

TEST(BinaryAdsTest, AHeadlessRunTimesTheCappingPeriodOnGameTime) {
    // 400 frames of half a second: 200 s of game time, run in a fraction of that on the wall
    // clock. The start period (30 s once the values arrive, 120 s before) ends within the run,
    // and the line says how long it lasted in game time.
    Folder dir;
    const fs::path values = dir.path() / "capping.json";
    std::ofstream(values)
        << R"({"start_capping": 30, "inter_capping": 60, "check_internet": true})";
    const ShellRun r =
        Shell(Binary() + " --headless --level 1 --fixed-dt 0.5 --frames 400" + " --data-dir " +
              (dir.path() / "data").string() + " --remote-config file://" + values.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string ended = "Capping period ended after ";
    const std::size_t at = r.output.find(ended);
    ASSERT_NE(at, std::string::npos) << r.output;
    // stod stops at the first character that isn't part of the number: "30.0 s (start period)"
    // gives 30.0.
    const double lasted = std::stod(r.output.substr(at + ended.size()));
    EXPECT_GE(lasted, 30.0) << r.output;
    // The upper bound is the 120 s default plus one frame of 0.5 s, as a period can only be seen
    // to end on a frame. When the remote values arrive late, the length falls somewhere between
    // the two bounds.
    EXPECT_LE(lasted, 120.5) << r.output;
    // The search starts at the line found above, so an earlier mention of the start period doesn't
    // count.
    EXPECT_NE(r.output.find(" s (start period)", at), std::string::npos) << r.output;
}

TEST(BinaryAdsTest, QuittingDoesNotWaitForAStalledRemoteConfiguration) {
    LoopbackServer server;
    // Set before the first run, so that no request gets an answer.
    server.Stall();
    Folder dir;
    // A short run may end before its fetch has even connected; a few runs give one that has.
    for (int run = 0; run < 10 && !server.Received(); ++run) {
        const ShellRun r =
            Shell(Binary() + " --headless --frames 2000 --data-dir " +
                  (dir.path() / "data").string() + " --remote-config " + server.Url());
        ASSERT_EQ(r.code, 0) << r.output;
        ASSERT_NE(r.output.find("Fetching data..."), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Fetch failed!"), std::string::npos) << r.output;
    }
    // The loop also ends after ten runs without a request, and then the check below would prove
    // nothing.
    ASSERT_TRUE(server.Received()) << "no run's request reached the server";
    // The game has ended while the server still holds its request: nothing waited for it.
    EXPECT_TRUE(server.Stalled());
}

// A file that can't be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Two starts of the game on one data folder: the first answers the notification dialog (or not),
// the second shows whether the question comes back.
TEST(BinaryAdsTest, TheNotificationAnswerOfOneStartHoldsAtTheNext) {
    struct Case {
        const char* what;
        const char* tap;     // the first start's answer, a replay line pair; empty: none
        const char* preset;  // permissions.json before the first start; null: none
        bool askedAgain;
        const char* firstSays;
        bool folderInItsPlace = false;  // permissions.json is a folder
    };
    // The taps are positions in the 450x800 window set below, so the two must change together. An
    // empty firstSays is found in any output, which leaves the "not answered" case without a
    // message to check.
    const Case cases[] = {
        {"allowed", "down 323 746\nup\n", nullptr, false, "Permission granted"},
        {"refused", "down 127 746\nup\n", nullptr, false, "Permission denied"},
        {"not answered", "", nullptr, true, ""},
        {"a damaged answer file", "", "{\"android.permission", true,
         "permissions.json: not a JSON object of permission answers"},
        {"an unknown answer", "", R"({"android.permission.POST_NOTIFICATIONS": "maybe"})", true,
         "unknown answer maybe"},
        {"a folder in the answer file's place", "", nullptr, true,
         "permissions.json is a folder, not a file of permission answers", true},
    };
    const std::string start =
        Binary() + " --headless --scene Main --level 1 --window 450x800 --fixed-dt 0.0166667";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        const fs::path data = dir.path() / "data";
        const fs::path answers = data / "permissions.json";
        // The data folder is made before the game's first start so that a prepared answer file, or
        // a folder of that name, can be put into it.
        fs::create_directories(data);
        if (c.preset) std::ofstream(answers) << c.preset;
        if (c.folderInItsPlace) fs::create_directories(answers);
        // An empty tap simply leaves the two waits next to each other. A tap must end with a
        // newline, or the next wait would join its last line.
        std::ofstream(dir.path() / "first.replay")
            << "wait 1.5\n"
            << c.tap << "wait 0.5\ndump-scene " << (dir.path() / "first.json").string()
            << "\nquit\n";
        std::ofstream(dir.path() / "second.replay")
            << "wait 1.5\ndump-scene " << (dir.path() / "second.json").string() << "\nquit\n";

        // No frame limit is given; the replay's quit line ends the run.
        const ShellRun first = Shell(start + " --data-dir " + data.string() + " --replay " +
                                     (dir.path() / "first.replay").string());
        ASSERT_EQ(first.code, 0) << first.output;
        EXPECT_NE(first.output.find(c.firstSays), std::string::npos) << first.output;
        const std::string dialog = "\"name\": \"PermissionDialog\"";
        // For "allowed" the tap isn't empty, so !*c.tap is false and the dialog must be gone from
        // the dump; for "not answered" it is true and the dialog must still be there.
        EXPECT_EQ(ReadAll(dir.path() / "first.json").find(dialog) != std::string::npos, !*c.tap)
            << "the first start's dialog is answered exactly when a tap was made";
        // Without an answer the damaged file is left as it was.
        if (c.preset && !*c.tap) {
            EXPECT_EQ(ReadAll(answers), c.preset);
        }

        // Same data folder, but a replay without a tap: whether the dialog appears now depends on
        // what the first start left on disk.
        const ShellRun second = Shell(start + " --data-dir " + data.string() + " --replay " +
                                      (dir.path() / "second.replay").string());
        ASSERT_EQ(second.code, 0) << second.output;
        EXPECT_EQ(ReadAll(dir.path() / "second.json").find(dialog) != std::string::npos,
                  c.askedAgain)
            << second.output;
    }
}

}  // namespace
}  // namespace monetization_test
