/*
 * Exercises engine::PreferenceStore against real SQLite files in a temporary folder: round trips,
 * write-through, transactions, and what happens to damaged, foreign, unwritable or newer files.
 * The usual path is to write with one store in an inner scope, let the scope close it, then open a
 * second store on the same file and check what it reads, so that nothing is proved from memory
 * alone. Checks of the file itself go through separate SQLite connections instead of the store.
 * Cases that need a full disk, another user or a sudden kill run in a forked child, which keeps
 * the limits, the lost privileges and the death out of the test process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/StorageTestFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using storage_test::ReadFile;
using storage_test::TempFolder;
using storage_test::WriteFile;

// Runs raw SQL on a file with its own connection, as another program would.
void ExecSql(const fs::path& file, const std::string& sql) {
    // The ASSERT macros return from this helper alone, so a caller that depends on the SQL having
    // run has to check HasFatalFailure itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text belongs to SQLite, so it is copied before sqlite3_free. Freeing and closing come
    // before the last ASSERT because a failed ASSERT returns at once and would leave the
    // connection open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Runs `body` in a forked child and returns its exit code (or -1 when it died): for the cases that
// change the process's limits or user, which the test process itself must keep.
int InChild(const std::function<int()>& body) {
    // The child leaves through _exit, so it runs none of the destructors or exit handlers it
    // inherited, such as the fixture's cleanup of the folder the parent still uses. An exit status
    // carries 8 bits, so a body must return 0 to 255; -1 stays free to mean a failed fork, a
    // failed wait or death by a signal.
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Makes every write that grows a file fail, as a full disk does; unlike permissions it also binds
// root. `full` false gives the space back.
void SetDiskFull(bool full) {
    // The default action of SIGXFSZ kills the process. Ignored, it lets the write fail with an
    // error that SQLite can hand to the store.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit moves. The hard limit stays as it was, so an unprivileged process may
    // later raise the soft one back to it, which is what `full` false does.
    limit.rlim_cur = full ? 0 : limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Root ignores file permissions, so a child that must meet them runs as an unprivileged user.
bool DropRoot() {
    // A process that is not root already meets permissions and changes nothing. Otherwise the
    // group goes first, since setgid is no longer permitted once setuid has given up root. False
    // means that the user could not be changed, and the caller then has to give up its case.
    if (geteuid() != 0) return true;
    return setgid(65534) == 0 && setuid(65534) == 0;
}

// GoogleTest builds a new fixture object for each test, so each has its own folder and log
// capture. File() is just a path: nothing exists there until the test or a store creates it.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    fs::path File() const { return folder.Path() / "prefs.sqlite3"; }

    // Files the store moved aside, sorted by name.
    std::vector<fs::path> DamagedFiles() const {
        // regex_match needs the whole name to fit: eight digits, six digits and perhaps a counter.
        // A log moved along with its database ends in "-wal", so it does not match and is not
        // counted as a second damaged file.
        static const std::regex name(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (std::regex_match(entry.path().filename().string(), name)) {
                found.push_back(entry.path());
            }
        }
        // directory_iterator promises no order, so the result is sorted before a test indexes into
        // it.
        std::sort(found.begin(), found.end());
        return found;
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveReopening) {
    // The edges of each type: both int limits, the smallest denormal float, empty text and an
    // empty key. The text with a NUL inside is built with an explicit length, because the plain
    // const char* constructor would stop at the NUL.
    const std::vector<std::pair<std::string, PreferenceStore::Value>> values = {
        {"Hints", 3},
        {"Min", std::numeric_limits<int>::min()},
        {"Max", std::numeric_limits<int>::max()},
        {"Volume", 0.35f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"LastRewardTime", std::string("638412345678901234")},
        {"Empty", std::string()},
        {"Text", std::string("naïve \"quoted\"\nline\0after nul", 29)},
        {"", std::string("empty key")},
    };
    {
        PreferenceStore store(File());
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& [key, value] : values) EXPECT_TRUE(store.Set(key, value)) << key;
    }
    // The first store has been closed by its scope, so all that is found here came from the file.
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.Size(), values.size());
    for (const auto& [key, value] : values) {
        const PreferenceStore::Value* stored = reopened.Find(key);
        ASSERT_NE(stored, nullptr) << key;
        // Value equality compares the held type as well as the content: an int 3 that came back as
        // text or as a float would fail here.
        EXPECT_EQ(*stored, value) << key;
    }
    // Neither the creation of the file nor its reopening may log anything, at any level.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(PreferenceStoreTest, ChangesAndDeletionsAreWrittenThrough) {
    {
        PreferenceStore store(File());
        store.Set("Theme", 2);
        store.Set("Theme", std::string("dark"));  // another type replaces the value and its type
        store.Set("Pen", 1);
        store.Set("Line", 4);
        EXPECT_TRUE(store.Delete("Pen"));
        // The result of Delete tells whether the change was carried out, not whether the key
        // existed, so deleting an absent key succeeds.
        EXPECT_TRUE(store.Delete("NeverSet"));
        EXPECT_FALSE(store.Has("Pen"));
    }
    {
        PreferenceStore store(File());
        EXPECT_EQ(*store.Find("Theme"), PreferenceStore::Value(std::string("dark")));
        EXPECT_FALSE(store.Has("Pen"));
        EXPECT_TRUE(store.Has("Line"));
        // DeleteAll runs on a store that loaded its rows from the file, and the third store below
        // shows that the rows are gone from there too, not just from memory.
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_EQ(store.Size(), 0u);
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.Size(), 0u);
}

// SQLite turns a NaN bound as a real number into NULL, so the value column alone cannot bring it
// back. The store has to recognise such a row as NaN and must not treat it as a bad one. The
// temporary store closes at the end of its statement, before the file is opened again.
TEST_F(PreferenceStoreTest, NanIsKeptAsNan) {
    { PreferenceStore(File()).Set("Odd", std::numeric_limits<float>::quiet_NaN()); }
    PreferenceStore store(File());
    ASSERT_NE(store.Find("Odd"), nullptr);
    // NaN compares unequal to itself, so an equality check against the stored value would fail
    // even when it is right.
    EXPECT_TRUE(std::isnan(std::get<float>(*store.Find("Odd"))));
    EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(PreferenceStoreTest, FileIsAPlainTableOtherProgramsCanRead) {
    {
        PreferenceStore store(File());
        store.Set("Hints", 5);
        store.Set("Volume", 0.5f);
        store.Set("LastId", std::string("42"));
    }
    sqlite3* db = nullptr;
    // A plain read-only connection stands for the other program. The store's scope has ended, so
    // its rows are complete by now.
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    // typeof shows the storage class SQLite really used, which is apart from the type name the
    // store writes in its own column. A float must be a real and not text that looks like one.
    // ORDER BY makes the comparison with a fixed list possible.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT key, type, typeof(value), CAST(value AS TEXT) FROM prefs "
                                 "ORDER BY key",
                                 -1, &rows, nullptr),
              SQLITE_OK);
    std::vector<std::string> seen;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 4; ++column) {
            // sqlite3_column_text returns unsigned char, hence the cast. The separator follows the
            // first three columns, giving for example "Hints|int|integer|5".
            row += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, column))) +
                   (column < 3 ? "|" : "");
        }
        seen.push_back(row);
    }
    // The statement is finalized before the connection closes: sqlite3_close refuses with
    // SQLITE_BUSY while a statement is still alive.
    sqlite3_finalize(rows);
    std::vector<std::string> mode;
    // The callback is a C function pointer, so the lambda can capture nothing and gets `mode`
    // through the void pointer. Returning 0 lets sqlite3_exec go on. Write-ahead logging is
    // recorded in the file, so this new connection reports it without having set it.
    sqlite3_exec(
        db, "PRAGMA journal_mode",
        [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
            return 0;
        },
        &mode, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(seen, (std::vector<std::string>{"Hints|int|integer|5", "LastId|string|text|42",
                                              "Volume|float|real|0.5"}));
    EXPECT_EQ(mode, std::vector<std::string>{"wal"});
}

TEST_F(PreferenceStoreTest, ValueSurvivesAProcessKilledRightAfterItsSet) {
    { PreferenceStore(File()).Set("Hints", 3); }
    // The fork happens while no store is open, and the child opens its own: an SQLite connection
    // must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Nothing is closed or flushed: the process dies the moment the sets return.
        PreferenceStore store(File());
        store.Set("Normal_Level_Complete", 12);
        store.Set("Hints", 9);
        // SIGKILL cannot be caught, so no destructor closes the store and SQLite gets no chance to
        // fold its log into the main file. The _exit is reached only if raise fails, and then the
        // WIFSIGNALED check stops the test.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The changes sit in the write-ahead log that the killed process never folded back.
    EXPECT_TRUE(fs::exists(File().string() + "-wal"));

    // Opening the file makes SQLite recover the log left behind. Both the replaced key and the new
    // one must come out of it, with no damaged file reported.
    PreferenceStore store(File());
    ASSERT_NE(store.Find("Hints"), nullptr);
    EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(9));
    ASSERT_NE(store.Find("Normal_Level_Complete"), nullptr);
    EXPECT_EQ(*store.Find("Normal_Level_Complete"), PreferenceStore::Value(12));
    EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(PreferenceStoreTest, AFailedWriteIsReportedKeptInMemoryAndLeavesTheFileIntact) {
    { PreferenceStore(File()).Set("Hints", 3); }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit of zero makes every write that grows a file fail, as a full disk
        // does (and, unlike permissions, it also binds root).
        LogCapture childLog;
        // The store opens before the limit is set, so opening succeeds and the later Set is what
        // fails. The log capture is made in the child as well, because after the fork the parent's
        // capture no longer sees what the child logs.
        PreferenceStore store(File());
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool failed = !store.Set("Hints", 9);
        // The error has to name both the file and the quoted key, so that a reader of the log
        // knows which setting is at risk.
        const bool reported = childLog.Contains(LogLevel::Error, File().string()) &&
                              childLog.Contains(LogLevel::Error, "\"Hints\"");
        const PreferenceStore::Value* kept = store.Find("Hints");
        const bool inMemory = kept != nullptr && *kept == PreferenceStore::Value(9);
        // Each failed check sets a bit of its own, so one exit code can report several: a write
        // that succeeded (1) together with a missing value in memory (4) gives 5.
        _exit((failed ? 0 : 1) | (reported ? 0 : 2) | (inMemory ? 0 : 4));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: write did not fail, 2: not logged, 4: not in memory";

    // The child's 9 lived in its memory and ended with it. The file must still hold the 3 from
    // before, readable and in its place.
    PreferenceStore store(File());
    ASSERT_NE(store.Find("Hints"), nullptr);
    EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(3));
    EXPECT_TRUE(DamagedFiles().empty());
}

// The int a file holds under `key`, read by a connection of its own (-1 when absent).
long long FileInt(const fs::path& file, const std::string& key) {
    // Since it has its own connection, it sees committed changes and nothing that a store merely
    // holds in memory. A stored -1 would look like an absent key, so tests compare values other
    // than -1.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr);
    // The key is bound, not pasted into the SQL, so quotes in it do no harm. SQLITE_TRANSIENT
    // makes SQLite take its own copy.
    sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // sqlite3_column_int64 converts text to a number, so a value stored as the string
    // "638412345678901234" comes back as that integer.
    const long long value = sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int64(row, 0) : -1;
    sqlite3_finalize(row);
    sqlite3_close(db);
    return value;
}

TEST_F(PreferenceStoreTest, ATransactionWritesItsChangesOnceAtTheEndOfTheOutermost) {
    PreferenceStore store(File());
    store.Set("Hints", 3);
    {
        PreferenceStore::Transaction action(store);
        // Inside a transaction Set answers true although nothing is in the file yet: the change
        // has been accepted, and the write is due at the end.
        EXPECT_TRUE(store.Set("Hints", 5));
        {
            PreferenceStore::Transaction inner(store);  // joins the outer one
            store.Set("LastRewardTime", std::string("638412345678901234"));
            // "Gone" was never set, yet its deletion is held like any other change and counts
            // towards the three unwritten ones below.
            store.Delete("Gone");
        }
        // The inner transaction has ended and the count has dropped from 2 to 1. The end of an
        // inner one must not write: another connection still reads 3 for "Hints" while memory says
        // 5.
        EXPECT_EQ(store.OpenTransactions(), 1);
        // Read at once from memory, not in the file yet.
        EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(5));
        EXPECT_EQ(FileInt(File(), "Hints"), 3);
        EXPECT_EQ(store.UnwrittenChanges(), 3u);
    }
    // No Commit was called. Leaving the scope of the outermost transaction normally is enough to
    // write all three changes.
    EXPECT_EQ(store.OpenTransactions(), 0);
    EXPECT_EQ(store.UnwrittenChanges(), 0u);
    EXPECT_EQ(FileInt(File(), "Hints"), 5);
    EXPECT_TRUE(store.Has("LastRewardTime"));

    // Left by an exception, or abandoned, the changes are taken back from memory as well.
    try {
        PreferenceStore::Transaction action(store);
        store.Set("Hints", 9);
        store.Set("Normal_Level_Complete", 4);
        PreferenceStore::Transaction inner(store);
        // Clearing everything is the hardest change to take back: the store has to bring back keys
        // that it no longer holds, including "LastRewardTime", which this action never set.
        store.DeleteAll();
        // Unwinding destroys `inner` first and then `action`. Both are left by an exception, so
        // neither may write.
        throw std::runtime_error("the action failed half way");
    } catch (const std::runtime_error&) {
    }
    {
        PreferenceStore::Transaction action(store);
        store.Set("Pen", 2);
        // Abandon takes effect at once, not at the end of the scope: "Pen" is already gone on the
        // next line.
        action.Abandon();
        EXPECT_FALSE(store.Has("Pen"));
    }
    // "Hints" goes back to 5, the value before the failed action, and not to the 3 of the start.
    // Rolling back restores the state at the beginning of the outermost transaction.
    EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(5));
    EXPECT_FALSE(store.Has("Normal_Level_Complete"));
    EXPECT_TRUE(store.Has("LastRewardTime"));
    EXPECT_EQ(store.UnwrittenChanges(), 0u);
    store.Set("Theme", 1);  // a later write carries nothing of them
    EXPECT_EQ(FileInt(File(), "Hints"), 5);
    // FileInt gives -1 for an absent key, so the key set in the failed action did not reach the
    // file with the later write of "Theme".
    EXPECT_EQ(FileInt(File(), "Normal_Level_Complete"), -1);
}

TEST_F(PreferenceStoreTest, ATransactionThatCannotBeWrittenStaysWholeInMemoryAndLandsWhole) {
    { PreferenceStore(File()).Set("Hints", 3); }
    const fs::path file = File();
    const int code = InChild([&] {
        PreferenceStore store(file);
        // The store is opened first, while there is space, so that it starts persistent and the
        // commit is the first thing to meet the full disk.
        SetDiskFull(true);
        bool committed = true;
        {
            PreferenceStore::Transaction reward(store);
            store.Set("Hints", 5);
            store.Set("LastRewardTime", std::string("638412345678901234"));
            // The explicit Commit is there for its result: a destructor would write as well but
            // has no way to return whether it succeeded.
            committed = reward.Commit();
        }
        const bool kept = !committed && store.UnwrittenChanges() == 2 &&
                          *store.Find("Hints") == PreferenceStore::Value(5) &&
                          FileInt(file, "Hints") == 3 && FileInt(file, "LastRewardTime") == -1;
        SetDiskFull(false);
        const bool landed = store.Flush() && FileInt(file, "Hints") == 5 &&
                            FileInt(file, "LastRewardTime") == 638412345678901234LL;
        raise(SIGKILL);
        return (kept ? 0 : 1) | (landed ? 0 : 2);
    });
    EXPECT_EQ(code, -1) << "the child reported (bits): 1 not kept whole in memory, 2 not landed";
}

// One way to put something unusable where the store expects its file. `name` becomes the last part
// of the test's name. `make` is a plain function pointer, so only lambdas without captures fit.
struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
};

class DamagedPreferenceFileTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

// The cases differ in how far SQLite gets: no database at all, a readable header with ruined
// pages, a sound database without the right table, one whose table lacks the type column, and a
// folder. The store has to treat them alike and move each aside.
const DamageCase kDamage[] = {
    {"NotADatabase",
     [](const fs::path& file) {
         // The content has no SQLite header. The log beside it lets the test see that the
         // companion file is moved too.
         WriteFile(file, std::string(8192, 'x'));
         WriteFile(file.string() + "-wal", "stale log of the damaged file");
     }},
    {"CorruptPages",
     [](const fs::path& file) {
         {
             // 400 keys make the file longer than three pages. The scope closes the store before
             // the bytes are read, so SQLite has folded its log into the main file by then.
             PreferenceStore store(file);
             for (int i = 0; i < 400; ++i) store.Set("Key" + std::to_string(i), i);
         }
         std::string bytes = ReadFile(file);
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // Bytes 4096 to 12287 are overwritten: the second and third pages when a page has 4096
         // bytes. The first page with the header stays whole, so the file still passes for a
         // database and the damage shows when the pages are read.
         for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
         WriteFile(file, bytes);
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
         ExecSql(file, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1);");
     }},
    {"PrefsTableOfAnotherShape",
     [](const fs::path& file) {
         ExecSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);");
     }},
    {"FolderInItsPlace", [](const fs::path& file) { fs::create_directory(file); }},
};

TEST_P(DamagedPreferenceFileTest, IsMovedAsideWithAnErrorAndAFreshStoreStarts) {
    GetParam().make(File());
    // A failed ASSERT inside `make` ends only that function, so the test has to stop here itself
    // instead of going on with a half-built case.
    ASSERT_FALSE(HasFatalFailure());
    // The folder case has no bytes to compare, so its content checks are skipped. Contents are
    // read before the store opens, as the store moves the entry away.
    const bool isFile = fs::is_regular_file(File());
    const std::string original = isFile ? ReadFile(File()) : "";
    const std::string originalWal =
        fs::exists(File().string() + "-wal") ? ReadFile(File().string() + "-wal") : "";
    // Preparing a case may open a store of its own, as CorruptPages does, so the log is emptied to
    // hold just what the opening below reports.
    log.Clear();
    {
        PreferenceStore store(File());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Size(), 0u);
        store.Set("Hints", 4);
    }
    const std::vector<fs::path> damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, damaged[0].string()));
    if (isFile) {
        EXPECT_EQ(ReadFile(damaged[0]), original);
    }
    if (!originalWal.empty()) {
        // The old log must travel with its database, under the database's new name. Left behind,
        // SQLite would find it beside the fresh file. The fresh store may have a log of its own
        // there, so the next check forbids the old content and not the file as such.
        EXPECT_EQ(ReadFile(damaged[0].string() + "-wal"), originalWal);
        EXPECT_FALSE(fs::exists(File().string() + "-wal") &&
                     ReadFile(File().string() + "-wal") == originalWal);
    }

    // The fresh store is a working one, and the damaged file is still not touched.
    PreferenceStore store(File());
    EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(4));
    EXPECT_EQ(DamagedFiles().size(), 1u);
}

// Each test takes its last name part from the case. GoogleTest accepts letters, digits and
// underscores there, without duplicates, which is why the names are written without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPreferenceFileTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// Describes one row written behind the store's back. The log check expects the key in quotes, so
// `loggedKey` contains them, while `keyToRewrite` is the bare key.
struct BadRowCase {
    const char* name;
    const char* row;           // the VALUES of the one row this store cannot read
    const char* loggedKey;     // how the error names it
    const char* keyToRewrite;  // the key a later set stores over it (empty: none can)
};

class BadPreferenceRowTest : public PreferenceStoreTest,
                             public ::testing::WithParamInterface<BadRowCase> {};

// Values are in the order key, type, value. 1099511627776 is 2 to the 40th: it fits SQLite's
// 64-bit integers but not an int, whose maximum is 2147483647. In KeyNotText the key is a blob,
// which SQLite never considers equal to text, so no set can replace that row and `keyToRewrite` is
// empty.
const BadRowCase kBadRows[] = {
    {"IntTooLargeForAnInt", "'Line', 'int', 1099511627776", "\"Line\"", "Line"},
    {"Blob", "'Pen', 'int', x'00ff'", "\"Pen\"", "Pen"},
    {"UnknownType", "'Theme', 'bool', 1", "\"Theme\"", "Theme"},
    {"TextUnderInt", "'RankProgress', 'int', 'three'", "\"RankProgress\"", "RankProgress"},
    {"KeyNotText", "x'4b6579', 'int', 1", "\"Key\"", ""},
};

// A row of the right table that does not hold what this store writes costs that key alone: the
// file stays where it is, every other value is read, and the error names the key.
TEST_P(BadPreferenceRowTest, DropsThatRowAloneAndKeepsTheRest) {
    {
        PreferenceStore store(File());
        store.Set("Normal_Level_Complete", 41);
        store.Set("LastRewardTime", std::string("638412345678901234"));
    }
    ExecSql(File(), std::string("INSERT INTO prefs VALUES(") + GetParam().row + ")");
    log.Clear();
    {
        PreferenceStore store(File());
        EXPECT_TRUE(store.IsPersistent());
        // Two good rows are loaded and the bad one is not counted, yet the store stays persistent.
        EXPECT_EQ(store.Size(), 2u);
        ASSERT_NE(store.Find("Normal_Level_Complete"), nullptr);
        EXPECT_EQ(*store.Find("Normal_Level_Complete"), PreferenceStore::Value(41));
        EXPECT_EQ(*store.Find("LastRewardTime"),
                  PreferenceStore::Value(std::string("638412345678901234")));
        // Exactly one error for the row: neither dropped in silence nor reported repeatedly.
        EXPECT_EQ(log.Count(LogLevel::Error, GetParam().loggedKey), 1) << GetParam().loggedKey;
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
        EXPECT_TRUE(store.Set("Hints", 6));
        if (*GetParam().keyToRewrite != '\0') {
            // The store dropped the row from memory but it is still in the file, so this set must
            // replace a row that the store does not know as a value.
            EXPECT_TRUE(store.Set(GetParam().keyToRewrite, 2));
        }
    }
    EXPECT_TRUE(DamagedFiles().empty());
    log.Clear();
    PreferenceStore store(File());
    EXPECT_EQ(*store.Find("Normal_Level_Complete"), PreferenceStore::Value(41));
    EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(6));
    // With an empty `keyToRewrite` the bad row is still in the file, so silence is asked only of
    // the cases that were written over.
    if (*GetParam().keyToRewrite != '\0') {
        // Written over, the row reads again and nothing more is said.
        EXPECT_EQ(*store.Find(GetParam().keyToRewrite), PreferenceStore::Value(2));
        EXPECT_EQ(log.Count(LogLevel::Error, File().string()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPreferenceRowTest, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    WriteFile(File(), "first damaged file");
    { PreferenceStore store(File()); }
    // The two openings usually fall within the same second and so would get the same time stamp.
    // The second name then needs a counter, or the move would replace the first damaged file.
    WriteFile(File(), "second damaged file");
    { PreferenceStore store(File()); }
    const std::vector<fs::path> damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 2u);
    std::vector<std::string> contents{ReadFile(damaged[0]), ReadFile(damaged[1])};
    // Which name belongs to which file is left open, so the contents are compared after sorting.
    // What matters is that both survive.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(PreferenceStoreTest, AnEmptyFileLeftByAnInterruptedFirstRunIsUsed) {
    // SQLite takes a file of zero length for a new, empty database, so this is not damage and must
    // not be moved aside.
    WriteFile(File(), "");
    {
        PreferenceStore store(File());
        EXPECT_TRUE(store.Set("FirstOpen", 0));
    }
    EXPECT_TRUE(DamagedFiles().empty());
    // The stored value is 0. Has asks whether the key is present, not whether its value is
    // nonzero.
    EXPECT_TRUE(PreferenceStore(File()).Has("FirstOpen"));
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeCreatedKeepsValuesInMemory) {
    WriteFile(folder.Path() / "plain-file", "in the way");
    // The path runs through a regular file, so no folder can be made there. That holds for root
    // too, which permissions would not stop.
    const fs::path file = folder.Path() / "plain-file" / "prefs.sqlite3";
    PreferenceStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    // False tells the caller that nothing was saved, while the next line shows that the value
    // still holds for the run.
    EXPECT_FALSE(store.Set("Hints", 2));
    EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(2));
    EXPECT_EQ(ReadFile(folder.Path() / "plain-file"), "in the way");
}

// The work is split between two processes: permissions are set while the test still has its full
// rights, and `enterChild` then changes what the child alone must live with. It returns false when
// the machine does not allow that, and the case is skipped.
struct UnreachableCase {
    const char* name;
    // Prepares the folder (in the test process) and then the child that opens the store.
    void (*prepare)(const fs::path& folder, const fs::path& file);
    bool (*enterChild)();
};

class UnreachablePreferenceFileTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<UnreachableCase> {};

const UnreachableCase kUnreachable[] = {
    {"FullDisk", [](const fs::path&, const fs::path&) {},
     [] {
         SetDiskFull(true);
         return true;
     }},
    {"ReadOnlyFile",
     [](const fs::path& folder, const fs::path& file) {
         // The folder is opened to all so that the unprivileged child can reach the file and
         // create companions beside it. The file's own permissions are then the sole obstacle.
         fs::permissions(folder, fs::perms::all);
         fs::permissions(file,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     DropRoot},
    {"ReadOnlyFolder",
     [](const fs::path& folder, const fs::path& file) {
         // The reverse case: the file could be written, but the folder takes no new entries, and
         // write-ahead logging needs to create its companion files there.
         fs::permissions(file, fs::perms::all);
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
     },
     DropRoot},
};

// A good file that cannot be written at start-up keeps its place and its content, and the run
// sees the stored values, read-only, with the reason said once.
TEST_P(UnreachablePreferenceFileTest, KeepsTheFileAndReadsItsValuesReadOnly) {
    {
        PreferenceStore store(File());
        store.Set("Normal_Level_Complete", 41);
        store.Set("Hints", 7);
    }
    const std::string before = ReadFile(File());
    // This has to follow the reading of `before`, and both happen after the first store has closed
    // and left its two values in the file.
    GetParam().prepare(folder.Path(), File());
    const fs::path file = File();
    const int code = InChild([&] {
        // 64 lies above the largest sum of the check bits, 1 + 2 + 4 = 7, so a case that could not
        // be set up is not mistaken for a failed one.
        if (!GetParam().enterChild()) return 64;
        LogCapture childLog;
        PreferenceStore store(file);
        const PreferenceStore::Value* level = store.Find("Normal_Level_Complete");
        const bool read = level != nullptr && *level == PreferenceStore::Value(41) &&
                          store.IsReadOnly() && !store.IsPersistent();
        // Two counts are needed: one error that names the file, and one entry in the whole log, so
        // that no second message of another kind slips by.
        const bool saidOnce =
            childLog.Count(LogLevel::Error, file.string()) == 1 && childLog.Entries().size() == 1;
        store.Set("Hints", 2);  // holds for the run, without another error
        const bool inMemory = *store.Find("Hints") == PreferenceStore::Value(2);
        const bool quiet = childLog.Entries().size() == 1;
        return (read ? 0 : 1) | (saidOnce ? 0 : 2) | (inMemory && quiet ? 0 : 4);
    });
    // The folder gets its rights back before anything can leave the test, since GTEST_SKIP returns
    // at once and a folder without write permission could not be emptied.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    if (code == 64) GTEST_SKIP() << "this machine does not let the test become unprivileged";
    EXPECT_EQ(code, 0) << "1: values not read read-only, 2: not said once, 4: run copy wrong";
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_EQ(ReadFile(File()), before);
    PreferenceStore store(File());
    // The child's 2 was held in its own memory, so the file still gives 7. Reading is all that is
    // asked here, so this works even where the file itself is still read-only.
    EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(7));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreachablePreferenceFileTest, ::testing::ValuesIn(kUnreachable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, ARunThatStartedOnAFullDiskWritesItsChangesOnceSpaceReturns) {
    { PreferenceStore(File()).Set("Hints", 3); }
    const fs::path file = File();
    const int code = InChild([&] {
        LogCapture childLog;
        // The disk is full before the store opens, unlike in the transaction test, so the store
        // starts read-only and has to become writable later, within the same run.
        SetDiskFull(true);
        PreferenceStore store(file);
        store.Set("Hints", 8);
        const bool held = store.IsReadOnly() && !store.Flush();  // still full: nothing written
        SetDiskFull(false);
        const bool written = store.Flush() && store.IsPersistent() && !store.IsReadOnly() &&
                             childLog.Contains(LogLevel::Info, "now saved");
        raise(SIGKILL);
        return (held ? 0 : 1) | (written ? 0 : 2);
    });
    EXPECT_EQ(code, -1) << "the child reported (bits): 1 written on a full disk, 2 not written";
    // The child was killed without closing its store, so the 8 has to be in the database or its
    // log by then.
    EXPECT_EQ(*PreferenceStore(File()).Find("Hints"), PreferenceStore::Value(8));
    EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(PreferenceStoreTest, ChangesThatCouldNotBeWrittenLandWithTheNextWriteAndAtFlush) {
    { PreferenceStore(File()).Set("Hints", 3); }
    const fs::path file = File();
    const int code = InChild([&] {
        LogCapture childLog;
        PreferenceStore store(file);
        SetDiskFull(true);
        // All three calls report failure, the deletion of an absent key included, and each leaves
        // a change waiting to be written.
        const bool failed = !store.Set("Hints", 9) && !store.Set("Normal_Level_Complete", 5) &&
                            !store.Delete("Gone");
        const bool loggedOnce = childLog.Count(LogLevel::Error, file.string()) == 1;
        const bool kept = store.UnwrittenChanges() == 3;
        SetDiskFull(false);
        // The set of "Pen" has to carry the three waiting changes with it, not just its own.
        const bool landed = store.Set("Pen", 1) && store.UnwrittenChanges() == 0 &&
                            childLog.Contains(LogLevel::Info, "now saved");
        // A second failure streak, this time landed by the flush at pause or quit.
        SetDiskFull(true);
        store.Set("Theme", 2);
        SetDiskFull(false);
        const bool flushed = store.Flush() && store.UnwrittenChanges() == 0;
        raise(SIGKILL);  // no close: what landed must be in the file already
        return (failed ? 0 : 1) | (loggedOnce ? 0 : 2) | (kept ? 0 : 4) | (landed ? 0 : 8) |
               (flushed ? 0 : 16);
    });
    EXPECT_EQ(code, -1) << "the child reported (bits): 1 no failure, 2 not logged once, "
                           "4 not kept, 8 not landed, 16 not flushed";
    // Values 9, 5 and 1 belong to the write that set "Pen", and 2 to the flush after the second
    // streak. Reading them in the parent shows that they outlived the killed child.
    PreferenceStore store(File());
    EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(9));
    EXPECT_EQ(*store.Find("Normal_Level_Complete"), PreferenceStore::Value(5));
    EXPECT_EQ(*store.Find("Pen"), PreferenceStore::Value(1));
    EXPECT_EQ(*store.Find("Theme"), PreferenceStore::Value(2));
}

// Reads the number that SQLite keeps in the file header for the application's use. It is 0 in a
// database where nobody set it, which is how a file without a stored version looks. Gives -1 when
// no row comes back.
int UserVersion(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &row, nullptr);
    const int version = sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int(row, 0) : -1;
    sqlite3_finalize(row);
    sqlite3_close(db);
    return version;
}

TEST_F(PreferenceStoreTest, FormatVersionIsStoredOlderFilesAreUpgradedNewerOnesRefused) {
    { PreferenceStore(File()).Set("Hints", 4); }
    EXPECT_EQ(UserVersion(File()), PreferenceStore::kSchemaVersion);

    // A file from before the version was stored reads as it is and is upgraded.
    ExecSql(File(), "PRAGMA user_version=0");
    {
        PreferenceStore store(File());
        EXPECT_EQ(*store.Find("Hints"), PreferenceStore::Value(4));
    }
    // The upgrade happens on opening: no value was set in the scope above.
    EXPECT_EQ(UserVersion(File()), PreferenceStore::kSchemaVersion);

    // A newer file is not read, not moved and not written, and the error names its version.
    ExecSql(File(), "PRAGMA user_version=7; PRAGMA journal_mode=DELETE");
    // Outside write-ahead mode there is no log beside the file, and switching the mode back would
    // change the header. A store that merely prepared the file for use would therefore show up in
    // the comparison of bytes or as a new "-wal" file.
    const std::string before = ReadFile(File());
    log.Clear();
    {
        PreferenceStore store(File());
        EXPECT_FALSE(store.IsPersistent());
        // "Hints" is in the file, but a newer format is not interpreted, so the store starts
        // empty. The set that follows is refused for the file and still holds in memory.
        EXPECT_EQ(store.Size(), 0u);
        EXPECT_FALSE(store.Set("Hints", 1));
        EXPECT_TRUE(store.Find("Hints") != nullptr);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "format version 7"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_FALSE(fs::exists(File().string() + "-wal"));
    EXPECT_TRUE(DamagedFiles().empty());
}

}  // namespace
