// The start-up states of the preference file, against the real binary: for each, what level the
// game opens on, what it logs, and what is kept aside or left untouched. A good file holds level
// 41 solved, so a game that read it opens on level 42 and one that started from defaults on 1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <regex>

#include "engine/storage/PreferenceStore.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/StoreCheck.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller goes on. It does not create folders, so a case makes the parent folder first.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes through SQLite directly instead of the store, so a case can leave a file in a state the
// store would not write itself. Opening creates a missing file, which the AnotherSchema case
// relies on.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A file from a player who has solved 41 levels, closed cleanly. `padding` keys make it several
// pages long, so that cutting it loses real content.
void GoodFile(const fs::path& file, int padding = 0) {
    fs::create_directories(file.parent_path());
    // The store closes when this function returns, so callers can cut the file, change its mode or
    // open it again straight afterwards.
    PreferenceStore store(file);
    store.Set("Normal_Level_Complete", 41);
    store.Set("Hints", 5);
    for (int i = 0; i < padding; ++i)
        store.Set("Padding" + std::to_string(i), std::string(64, 'p'));
}

// One row of the table. `prepare` runs in the test process, before the game, and gets the path of
// a data folder that does not exist yet; `inChild` runs in the forked child just before the game
// replaces it.
struct StartupCase {
    const char* name;
    void (*prepare)(const fs::path& folder);
    bool (*inChild)();  // null: run as the test runs
    int opensOn;
    const char* logs;  // a text of the one preference error line, or null for none
    bool keptAside;
    bool untouched;  // the file's bytes are the same after the run
};

// The Truncated row, for example, reads: run as the test runs, open on level 1, log one error
// line, show "is damaged" in the output, leave one file set aside, and skip the byte comparison.
const StartupCase kStates[] = {
    {"NoFolder", [](const fs::path&) {}, nullptr, 1, nullptr, false, false},
    {"EmptyFile",
     [](const fs::path& folder) {
         fs::create_directories(folder);
         // SQLite takes a file of zero bytes for a new, empty database, so this state is expected
         // to pass without an error and with nothing set aside.
         WriteBytes(folder / "prefs.sqlite3", "");
     },
     nullptr, 1, nullptr, false, false},
    {"Truncated",
     [](const fs::path& folder) {
         GoodFile(folder / "prefs.sqlite3", 300);
         // The 300 padding values alone take 19200 bytes, so half the file still includes SQLite's
         // 100-byte header. It is recognised as a database with pages missing, unlike the random
         // bytes of the next case.
         fs::resize_file(folder / "prefs.sqlite3", fs::file_size(folder / "prefs.sqlite3") / 2);
     },
     nullptr, 1, "is damaged", true, false},
    {"RandomBytes",
     [](const fs::path& folder) {
         fs::create_directories(folder);
         // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
         std::mt19937 random(14);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         WriteBytes(folder / "prefs.sqlite3", bytes);
     },
     nullptr, 1, "not a database", true, false},
    {"AnotherSchema",
     [](const fs::path& folder) {
         fs::create_directories(folder);
         Sql(folder / "prefs.sqlite3", "CREATE TABLE scores(name, points)");
     },
     nullptr, 1, "is not a preference file", true, false},
    {"NewerVersion",
     [](const fs::path& folder) {
         GoodFile(folder / "prefs.sqlite3");
         // Only the version number in the header changes; the stored keys stay valid. The game is
         // expected to start from defaults yet leave the file as it is, with nothing set aside.
         Sql(folder / "prefs.sqlite3", "PRAGMA user_version=9");
     },
     nullptr, 1, "format version 9", false, true},
    {"LeftoverWal",
     [](const fs::path& folder) {
         GoodFile(folder / "prefs.sqlite3");
         const pid_t child = fork();
         if (child == 0) {
             PreferenceStore store(folder / "prefs.sqlite3");
             store.Set("Normal_Level_Complete", 41);
             // SIGKILL cannot be caught, so neither the store's destructor nor SQLite's close
             // runs, and whatever a clean close would have tidied up stays on disk.
             raise(SIGKILL);
         }
         // Waiting here makes sure the child is gone, and its file locks with it, before the game
         // opens the same file.
         waitpid(child, nullptr, 0);
     },
     nullptr, 42, nullptr, false, false},
    {"ReadOnlyFile",
     [](const fs::path& folder) {
         GoodFile(folder / "prefs.sqlite3");
         // The folder is opened to everyone so that the file's own mode is the only obstacle.
         fs::permissions(folder, fs::perms::all);
         fs::permissions(folder / "prefs.sqlite3",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     e2e::RunAsUnprivilegedUser, 42, "read-only", false, true},
    {"ReadOnlyFolder",
     [](const fs::path& folder) {
         GoodFile(folder / "prefs.sqlite3");
         // The reverse of the case above: the file may be written but its folder may not, so
         // SQLite cannot create the journal files it needs beside the database.
         fs::permissions(folder / "prefs.sqlite3", fs::perms::all);
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
     },
     e2e::RunAsUnprivilegedUser, 42, "read-only", false, true},
    {"PathIsAFile",
     [](const fs::path& folder) {
         // Only the parent is created, because the data folder's own path becomes a plain file.
         fs::create_directories(folder.parent_path());
         WriteBytes(folder, "a file where the data folder should be");
     },
     nullptr, 1, "cannot be created", false, false},
    {"FullDisk", [](const fs::path& folder) { GoodFile(folder / "prefs.sqlite3"); },
     e2e::FillTheDisk, 42, "read-only", false, true},
};

// GoogleTest finds this by argument lookup and uses it in its messages; without it a failing case
// would be printed as raw bytes.
void PrintTo(const StartupCase& state, std::ostream* out) {
    *out << state.name;
}

class StartupStatesTest : public ::testing::TestWithParam<StartupCase> {
  protected:
    e2e::TempFolder scratch;
};

TEST_P(StartupStatesTest, OpensOnWhatTheFileHoldsAndKeepsWhatItCannotUse) {
    const StartupCase& state = GetParam();
    // The unprivileged user needs to reach the folder.
    fs::permissions(scratch.path(), fs::perms::all);
    const fs::path folder = scratch / "data";
    state.prepare(folder);
    const fs::path file = folder / "prefs.sqlite3";
    // Taken after the preparation and before the game starts, so it is what `untouched` compares
    // with. It is empty where no file exists, as in NoFolder and PathIsAFile.
    const std::string before = fs::is_regular_file(file) ? e2e::ReadText(file) : "";

    const fs::path log = scratch / "game.log";
    const pid_t game = e2e::StartGame(
        {"--headless", "--scene", "Main", "--frames", "3", "--data-dir", folder.string()}, log,
        state.inChild, state.inChild == e2e::FillTheDisk);
    ASSERT_GT(game, 0);
    const int code = e2e::WaitFor(game, 30);
    // StartGame's child exits with 121 when its preparation returns false, so the state could not
    // be set up and the game never ran.
    if (code == 121) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        GTEST_SKIP() << "this machine does not let the test become an unprivileged user or "
                        "limit file sizes";
    }
    // Gives the owner back the write permission that ReadOnlyFolder took away; without it an
    // ordinary user could not delete the folder's contents.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    const std::string output = e2e::ReadText(log);
    EXPECT_EQ(code, 0) << output;
    // The newline ends the number, so an expected level 1 is not satisfied by "Level Loaded:12".
    EXPECT_NE(output.find("Level Loaded:" + std::to_string(state.opensOn) + "\n"),
              std::string::npos)
        << output;

    // The pattern cannot cross a line end and matches greedily, so a line that names the
    // preference file twice still counts once.
    const std::regex preferenceError(R"(\[error\] [^\n]*[Pp]reference file)");
    const auto errors =
        std::distance(std::sregex_iterator(output.begin(), output.end(), preferenceError), {});
    if (state.logs == nullptr) {
        EXPECT_EQ(errors, 0) << output;
    } else {
        EXPECT_EQ(errors, 1) << output;  // said once, however often the game writes
        EXPECT_NE(output.find(state.logs), std::string::npos) << output;
        EXPECT_NE(output.find(file.string()), std::string::npos) << output;
    }
    // In PathIsAFile the path is still a plain file, so there is no folder to list.
    if (fs::is_directory(folder)) {
        EXPECT_EQ(e2e::DamagedFiles(folder).size(), state.keptAside ? 1u : 0u);
    }
    if (state.untouched) {
        EXPECT_EQ(e2e::ReadText(file), before);
    }
}

// The row names become part of the test names, so each must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(States, StartupStatesTest, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
