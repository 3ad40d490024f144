/*
 * Checks the preference store and the choice of the folder it lives in, using temporary folders
 * and the real SQLite file. The fixture opens the store in a folder of its own and closes it after
 * each test; other tests let the first access open the default folder, which follows an override,
 * then XDG_DATA_HOME, then HOME. Closing and reopening shows what was kept, and a separate read of
 * the database file shows what has left the write-ahead log.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/StorageTestFolder.h"
#include "tests/support/TestHarness.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::PlayerPrefs;
using storage_test::TempFolder;

// Sets an environment variable for the test's lifetime and restores it afterwards.
class ScopedEnv final {
  public:
    // A null value removes the variable for the test. The name is kept as a pointer and not
    // copied, so it must outlive this object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer hold the old value
        // once setenv has run.
        if (const char* old = getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which is different from an empty
        // value, so it is removed again.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::Open(folder.Path()); }
    // Runs before the members are destroyed, so the database is closed while its folder and the
    // engine still exist.
    void TearDown() override { PlayerPrefs::Close(); }

    testing_support::TestHarness h;  // the store belongs to the running engine
    TempFolder folder;
};

TEST_F(PlayerPrefsTest, AbsentKeysAndKeysOfAnotherTypeReadAsTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("Hints"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Hints", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("LastRewardTime", "0"), "0");

    PlayerPrefs::SetInt("A", 7);
    PlayerPrefs::SetFloat("B", 1.25f);
    PlayerPrefs::SetString("C", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("A", -1), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("B", -1.f), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetString("C", "-"), "text");
    // Each key answers only to the type it was stored with.
    EXPECT_EQ(PlayerPrefs::GetFloat("A", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetString("A", "-"), "-");
    EXPECT_EQ(PlayerPrefs::GetInt("B", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("C", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("A") && PlayerPrefs::HasKey("B") && PlayerPrefs::HasKey("C"));
    // Each mistyped read is said once per key, naming it and what it holds; the rows stay.
    EXPECT_EQ(PlayerPrefs::GetInt("C", -1), -1);
    for (const char* said : {"Preference \"A\" is stored as an int (7), not a float",
                             "Preference \"B\" is stored as a float (1.25), not an int",
                             "Preference \"C\" is stored as a string (\"text\"), not an int; it "
                             "reads as the default"})
        EXPECT_EQ(h.log().Count(engine::LogLevel::Warning, said), 1) << said;
    // Counts by the quoted key alone, so a second warning about the same key is caught even if it
    // is worded differently.
    for (const char* key : {"\"A\"", "\"B\"", "\"C\""})
        EXPECT_EQ(h.log().Count(engine::LogLevel::Warning, key), 1) << key;
    EXPECT_EQ(PlayerPrefs::GetString("C", "-"), "text");
}

TEST_F(PlayerPrefsTest, DeletionsAndValuesPersistInTheOpenedFolder) {
    PlayerPrefs::SetInt("Hints", 5);
    PlayerPrefs::SetString("Name", "x");
    PlayerPrefs::SetInt("Gone", 1);
    PlayerPrefs::DeleteKey("Gone");
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    EXPECT_TRUE(fs::exists(folder.Path() / "prefs.sqlite3"));

    PlayerPrefs::Open(folder.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("Hints"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Hints"));
    // Neither Save nor Close comes before this Open, so the deletion has to survive reopening by
    // itself.
    PlayerPrefs::Open(folder.Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
}

// The "Hints" value in the database file itself, ignoring its write-ahead log: what a power loss
// right now would leave. -1 when absent.
int HintsInTheFileItself(const fs::path& file) {
    sqlite3* db = nullptr;
    // The immutable flag makes SQLite ignore the log. A plain read-only connection would read it
    // too and return the committed value, hiding the difference the test is after.
    const std::string uri = "file:" + file.string() + "?immutable=1";
    sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Hints'", -1, &row, nullptr);
    // As long as the table exists only in the log, preparing fails and row stays null, which also
    // gives -1.
    const int hints = row && sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int(row, 0) : -1;
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(row);
    sqlite3_close(db);
    return hints;
}

TEST_F(PlayerPrefsTest, ChangesReachTheFileItselfWhenTheApplicationPausesAndQuits) {
    const fs::path file = folder.Path() / "prefs.sqlite3";
    PlayerPrefs::SetInt("Hints", 4);
    h.Step();
    // Committed to the log (safe against a kill), but no frame waited for the disk.
    EXPECT_EQ(HintsInTheFileItself(file), -1);
    h.engine().SendApplicationPause(true);
    EXPECT_EQ(HintsInTheFileItself(file), 4);

    PlayerPrefs::SetInt("Hints", 6);
    // Resuming does not write to the file: it keeps the 4 from the pause until quitting brings the
    // 6.
    h.engine().SendApplicationPause(false);
    EXPECT_EQ(HintsInTheFileItself(file), 4);
    h.engine().SendApplicationQuit();
    EXPECT_EQ(HintsInTheFileItself(file), 6);
}

TEST(PlayerPrefsDefaultFolderTest, OpensTheDataFolderWhenNothingWasOpened) {
    engine::Engine engine;
    DataFolder::SetName("strakka");
    TempFolder xdg;
    ScopedEnv env("XDG_DATA_HOME", xdg.Path().c_str());
    DataFolder::SetOverride({});
    // With no store open, the SetInt below has to open one itself, in the default folder.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("Hints", 6);
    EXPECT_EQ(PlayerPrefs::Store().File(), xdg.Path() / "strakka" / "prefs.sqlite3");
    PlayerPrefs::Close();
    EXPECT_TRUE(fs::exists(xdg.Path() / "strakka" / "prefs.sqlite3"));
    // The store was closed just before, so this read opens it again and takes the 6 from disk.
    EXPECT_EQ(PlayerPrefs::GetInt("Hints"), 6);
    PlayerPrefs::Close();
}

TEST(DataFolderTest, OverrideThenXdgDataHomeThenHome) {
    engine::Engine engine;
    // Until the game names its folder, the program's name is used.
    EXPECT_EQ(DataFolder::Resolve().filename(), fs::read_symlink("/proc/self/exe").filename());
    DataFolder::SetName("strakka");
    TempFolder root;
    const fs::path xdg = root.Path() / "xdg";
    const fs::path home = root.Path() / "home";
    // HOME is redirected for the whole test, so the fallback never reaches the real home folder.
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
        DataFolder::SetOverride(root.Path() / "chosen");
        EXPECT_EQ(DataFolder::Path(), root.Path() / "chosen");
        DataFolder::SetOverride({});
        EXPECT_EQ(DataFolder::Path(), xdg / "strakka");
    }
    {
        // The XDG specification demands absolute paths, so a relative value counts as unset and
        // HOME decides.
        ScopedEnv xdgEnv("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(DataFolder::Resolve(), home / ".local/share/strakka");
    }
    // Removes the variable, so a value set on the machine running the test can't get in ahead of
    // HOME.
    ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::Path(), home / ".local/share/strakka");
    // The test creates none of these folders itself; asking for the path did, and the same holds
    // for "chosen" below.
    EXPECT_TRUE(fs::is_directory(home / ".local/share/strakka"));
    EXPECT_EQ(DataFolder::Subfolder("screenshots"), home / ".local/share/strakka/screenshots");
    EXPECT_TRUE(fs::is_directory(home / ".local/share/strakka/screenshots"));
    EXPECT_TRUE(fs::is_directory(root.Path() / "chosen"));
}

}  // namespace
