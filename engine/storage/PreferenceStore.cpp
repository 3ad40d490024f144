#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";

const char* TypeName(const PreferenceStore::Value& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Runs a statement that needs no parameters and collects the first column of every row.
bool Query(sqlite3* connection, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) rows.push_back(ColumnText(raw, 0));
    sqlite3_finalize(raw);
    return rc == SQLITE_DONE;
}

// Reads one row of the table; false when it does not hold what this store writes.
bool DecodeRow(sqlite3_stmt* row, std::string& key, PreferenceStore::Value& value,
               std::string& problem) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        problem = "holds a row whose key is not text (" + Quoted(ColumnText(row, 0)) + ")";
        return false;
    }
    key = ColumnText(row, 0);
    const std::string type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            value = static_cast<int>(number);
            return true;
        }
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        value = static_cast<float>(sqlite3_column_double(row, 2));
        return true;
    } else if (type == "float" && storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    } else if (type == "string" && storage == SQLITE_TEXT) {
        value = ColumnText(row, 2);
        return true;
    }
    problem = "holds a row " + Quoted(key) + " whose value does not fit its type \"" + type + "\"";
    return false;
}

// Errors that say the file's content is wrong, as opposed to the file being out of reach.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* connection, int code) {
    return connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
}

// A file: URI for the path, so that query parameters can be added to it.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// With no checkpoint after each commit the log grows by about a page per change; past this many
// pages (some 16 MB) it is folded back even between pauses.
constexpr int kWalPagesBeforeCheckpoint = 4096;

constexpr const char* kRunChanges =
    "; changes made in this run are kept only if it can be written at a pause or at quit";

}  // namespace

void PreferenceStore::ConnectionCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code error;
    // When even asking fails the file is treated as there: nothing is created over it.
    const bool exists = std::filesystem::exists(file_, error) || error;
    if (exists) {
        OpenExisting();
    } else {
        connection_ = CreateFresh();
    }
    if (connection_) PrepareStatements();
}

PreferenceStore::~PreferenceStore() {
    // A store closed at process exit may outlive the log, so this last flush says nothing.
    quiet_ = true;
    if (connection_) Flush();
}

PreferenceStore::Opened PreferenceStore::Open(const std::string& name, int flags) {
    Opened opened;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    opened.connection.reset(raw);
    if (rc != SQLITE_OK) {
        opened.problem = "cannot be opened (" + Describe(raw, rc) + ")";
        opened.verdict = IsDamage(rc) ? Verdict::Damaged : Verdict::Unreadable;
        opened.connection.reset();
        return opened;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Until the file has been checked, closing must not fold the log into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    opened.verdict = Inspect(raw, opened.problem);
    if (opened.verdict != Verdict::Usable) opened.connection.reset();
    return opened;
}

PreferenceStore::Verdict PreferenceStore::Inspect(sqlite3* connection, std::string& problem) {
    std::vector<std::string> check;
    if (!Query(connection, "PRAGMA quick_check", check)) {
        const int code = sqlite3_extended_errcode(connection);
        problem = (IsDamage(code) ? "is damaged (" : "cannot be read (") +
                  std::string(sqlite3_errmsg(connection)) + ")";
        return IsDamage(code) ? Verdict::Damaged : Verdict::Unreadable;
    }
    if (check.empty() || check.front() != "ok") {
        problem =
            "is damaged (" + (check.empty() ? std::string("no check result") : check.front()) + ")";
        return Verdict::Damaged;
    }
    std::vector<std::string> version;
    if (!Query(connection, "PRAGMA user_version", version) || version.empty()) {
        problem = std::string("cannot be read (") + sqlite3_errmsg(connection) + ")";
        return Verdict::Unreadable;
    }
    if (std::stoll(version.front()) > kSchemaVersion) {
        problem = "has format version " + version.front() + ", newer than this game's version " +
                  std::to_string(kSchemaVersion);
        return Verdict::Newer;
    }
    return ReadRows(connection, problem);
}

PreferenceStore::Verdict PreferenceStore::ReadRows(sqlite3* connection, std::string& problem) {
    mirror_.clear();
    const auto unreadable = [&] {
        const int code = sqlite3_extended_errcode(connection);
        problem = (IsDamage(code) ? "is damaged (" : "cannot be read (") +
                  std::string(sqlite3_errmsg(connection)) + ")";
        return IsDamage(code) ? Verdict::Damaged : Verdict::Unreadable;
    };
    std::vector<std::string> objects;
    if (!Query(connection, "SELECT name FROM sqlite_master", objects)) return unreadable();
    // A file with nothing in it yet was created by a run that stopped before making its table.
    if (objects.empty()) return Verdict::Usable;

    std::vector<std::string> columns;
    Query(connection, "SELECT name || ':' || pk FROM pragma_table_info('prefs')", columns);
    if (columns != std::vector<std::string>{"key:1", "type:0", "value:0"}) {
        problem = "is not a preference file (no table prefs(key, type, value))";
        return Verdict::Damaged;
    }

    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(connection, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    Statement rows(raw);
    if (!rows) return unreadable();
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key;
        Value value;
        std::string rowProblem;
        if (!DecodeRow(rows.get(), key, value, rowProblem)) {
            // One row another program (or a damaged page the check did not see) spoiled costs
            // that key alone: it reads as absent, and the row stays in the file until the key is
            // next written.
            Log::Error("Preference file " + file_.string() + " " + rowProblem +
                       "; that row is left out and every other value is kept");
            continue;
        }
        mirror_.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return unreadable();
    return Verdict::Usable;
}

void PreferenceStore::OpenExisting() {
    std::error_code error;
    if (std::filesystem::is_directory(file_, error)) {
        if (MoveAside("is a folder, not a preference file")) connection_ = CreateFresh();
        return;
    }
    Opened opened = Open(file_.string(), SQLITE_OPEN_READWRITE);
    switch (opened.verdict) {
        case Verdict::Damaged:
            mirror_.clear();
            if (MoveAside(opened.problem)) connection_ = CreateFresh();
            return;
        case Verdict::Newer:
            mirror_.clear();
            Log::Error("Preference file " + file_.string() + " " + opened.problem +
                       "; it is left untouched and this run starts from defaults kept in memory");
            return;
        case Verdict::Unreadable:
            ReadOnlyFallback(opened.problem);
            return;
        case Verdict::Usable:
            break;
    }
    std::string problem;
    if (sqlite3_db_readonly(opened.connection.get(), "main") == 1) {
        problem = "cannot be written (opened read-only)";
    } else if (Configure(opened.connection.get(), problem)) {
        sqlite3_db_config(opened.connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        connection_ = std::move(opened.connection);
        return;
    }
    // Read, but not writable: keep what it holds for this run and leave the file alone.
    readOnly_ = true;
    Log::Error("Preference file " + file_.string() + " " + problem +
               "; it is left where it is, its values are used read-only" + kRunChanges);
}

void PreferenceStore::ReadOnlyFallback(const std::string& problem) {
    // Read-only first; then as an immutable file, which needs no lock and no shared-memory file
    // (both need a writable folder) but cannot see changes still in the write-ahead log.
    Opened opened = Open(file_.string(), SQLITE_OPEN_READONLY);
    std::string how = "read-only";
    if (opened.verdict == Verdict::Unreadable) {
        opened =
            Open(FileUri(file_.string()) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        how = "read-only (without its write-ahead log)";
    }
    const std::string prefix =
        "Preference file " + file_.string() + " " + problem + "; it is left where it is and ";
    switch (opened.verdict) {
        case Verdict::Usable:
            readOnly_ = true;
            Log::Error(prefix + "its values are used " + how + kRunChanges);
            return;
        case Verdict::Newer:
            Log::Error("Preference file " + file_.string() + " " + opened.problem +
                       "; it is left untouched and this run starts from defaults kept in memory");
            break;
        default:
            Log::Error(prefix + "could not be read either (" + opened.problem +
                       "), so this run starts from defaults kept in memory");
            break;
    }
    mirror_.clear();
}

bool PreferenceStore::Configure(sqlite3* connection, std::string& problem) {
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, 2000);
    std::vector<std::string> mode;
    if (!Query(connection, "PRAGMA journal_mode=WAL", mode) || mode.empty() || mode[0] != "wal") {
        problem =
            std::string("cannot be switched to WAL mode (") + sqlite3_errmsg(connection) + ")";
        return false;
    }
    // A commit is safe against a killed process once it is in the log; the sync to the disk waits
    // for Flush(), so no change waits for the disk.
    std::vector<std::string> version;
    Query(connection, "PRAGMA user_version", version);
    std::string setup = std::string("PRAGMA synchronous=NORMAL; ") + kCreateTable;
    if (version.empty() || std::stoll(version.front()) < kSchemaVersion) {
        setup += "; PRAGMA user_version=" + std::to_string(kSchemaVersion);
    }
    char* message = nullptr;
    if (sqlite3_exec(connection, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        problem = std::string("cannot be set up (") + (message ? message : "unknown error") + ")";
        sqlite3_free(message);
        return false;
    }
    sqlite3_wal_hook(connection, &PreferenceStore::OnWalCommit, this);
    return true;
}

int PreferenceStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kWalPagesBeforeCheckpoint) static_cast<PreferenceStore*>(self)->Checkpoint();
    return SQLITE_OK;
}

bool PreferenceStore::MoveAside(const std::string& problem) {
    namespace fs = std::filesystem;
    const std::string base = file_.string() + ".damaged-" + Timestamp();
    std::string target = base;
    std::error_code error;
    for (int counter = 2; fs::exists(target, error) || fs::exists(target + "-wal", error);
         ++counter) {
        target = base + "-" + std::to_string(counter);
    }
    fs::rename(file_, target, error);
    if (error) {
        Log::Error("Preference file " + file_.string() + " " + problem +
                   "; it could not be moved aside to " + target + " (" + error.message() +
                   "), so it is left untouched and settings are kept for this run only");
        return false;
    }
    // The side files belong to the damaged file: left in place, a fresh file would replay them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = file_.string() + suffix;
        if (!fs::exists(side, error)) continue;
        fs::rename(side, target + suffix, error);
        if (error) {
            Log::Error("Preference file " + file_.string() + " " + problem + "; moved it to " +
                       target + " but not its side file " + side.string() + " (" + error.message() +
                       "), so settings are kept for this run only");
            return false;
        }
    }
    Log::Error("Preference file " + file_.string() + " " + problem + "; moved it to " + target +
               " and started from defaults");
    return true;
}

PreferenceStore::Connection PreferenceStore::CreateFresh() {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection connection(raw);
    std::string problem;
    if (rc != SQLITE_OK) {
        problem = "cannot be created (" + Describe(raw, rc) + ")";
        connection.reset();
    } else if (!Configure(raw, problem)) {
        connection.reset();
    }
    if (!connection) {
        Log::Error("Preference file " + file_.string() + " " + problem +
                   "; settings are kept for this run only");
    }
    return connection;
}

PreferenceStore::Statement PreferenceStore::Prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
        SQLITE_OK) {
        Log::Error("Preference file " + file_.string() + ": cannot prepare \"" + sql + "\" (" +
                   sqlite3_errmsg(connection_.get()) + ")");
    }
    return Statement(raw);
}

void PreferenceStore::PrepareStatements() {
    upsert_ = Prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM prefs");
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
}

bool PreferenceStore::Step(sqlite3_stmt* statement) {
    if (statement == nullptr) return false;
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PreferenceStore::WriteChange(const std::string& key, const std::optional<Value>& value) {
    if (!value) {
        if (!delete_) return false;
        sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
        return Step(delete_.get());
    }
    sqlite3_stmt* s = upsert_.get();
    if (s == nullptr) return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, TypeName(*value), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&*value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Step(s);
}

bool PreferenceStore::WritePending(std::string_view what) {
    if (!undo_.empty()) return true;  // written when the outermost transaction ends
    if (!connection_) return false;   // said once when the file could not be opened
    if (pending_.empty() && !pendingClear_) return true;
    const std::size_t count = UnwrittenChanges();
    bool written;
    if (count == 1 && !pendingClear_) {
        // The usual case: one change, its own transaction.
        written = WriteChange(pending_.begin()->first, pending_.begin()->second);
    } else {
        written = Step(begin_.get());
        if (written && pendingClear_) written = Step(deleteAll_.get());
        for (auto it = pending_.begin(); written && it != pending_.end(); ++it) {
            written = WriteChange(it->first, it->second);
        }
        if (written) written = Step(commit_.get());
        if (!written && !sqlite3_get_autocommit(connection_.get())) Step(rollback_.get());
    }
    if (written) {
        pending_.clear();
        pendingClear_ = false;
        if (failing_) {
            failing_ = false;
            if (!quiet_) {
                Log::Info("Preference file " + file_.string() + ": the " + std::to_string(count) +
                          " change(s) kept in memory since a write failed are now saved");
            }
        }
        return true;
    }
    if (!failing_ && !quiet_) {
        failing_ = true;
        Log::Error("Cannot " + std::string(what) + " in preference file " + file_.string() + " (" +
                   sqlite3_errmsg(connection_.get()) +
                   "); the change is kept in memory and written again with the next change, at "
                   "pause and at quit");
    }
    return false;
}

std::uint64_t PreferenceStore::NextRevision() {
    // Shared by every store (the tests run several engines, each with its own).
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

bool PreferenceStore::Set(std::string_view key, Value value) {
    revision_ = NextRevision();
    auto it = mirror_.find(key);
    if (it != mirror_.end()) {
        it->second = value;
    } else {
        mirror_.emplace(std::string(key), value);
    }
    if (auto p = pending_.find(key); p != pending_.end()) {
        p->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
    return WritePending("save " + Quoted(key));
}

bool PreferenceStore::Delete(std::string_view key) {
    revision_ = NextRevision();
    if (auto it = mirror_.find(key); it != mirror_.end()) mirror_.erase(it);
    if (auto p = pending_.find(key); p != pending_.end()) {
        p->second.reset();
    } else {
        pending_.emplace(std::string(key), std::nullopt);
    }
    return WritePending("delete " + Quoted(key));
}

bool PreferenceStore::DeleteAll() {
    revision_ = NextRevision();
    mirror_.clear();
    pending_.clear();
    pendingClear_ = true;
    return WritePending("delete every key");
}

void PreferenceStore::Begin() {
    undo_.push_back(Undo{mirror_, pending_, pendingClear_});
}

bool PreferenceStore::End(bool keep) {
    if (undo_.empty()) return false;
    if (!keep) {
        revision_ = NextRevision();
        Undo& before = undo_.back();
        mirror_ = std::move(before.mirror);
        pending_ = std::move(before.pending);
        pendingClear_ = before.pendingClear;
    }
    undo_.pop_back();
    if (!undo_.empty()) return true;
    // The pending changes go in one transaction when there are several (see WritePending).
    return WritePending("save a group of " + std::to_string(UnwrittenChanges()) + " change(s)");
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store)
    : store_(&store), exceptions_(std::uncaught_exceptions()) {
    store_->Begin();
}

PreferenceStore::Transaction::~Transaction() {
    // Left by an exception, the action stopped part way: none of it is kept.
    if (store_ != nullptr) store_->End(std::uncaught_exceptions() <= exceptions_);
}

bool PreferenceStore::Transaction::Commit() {
    PreferenceStore* store = std::exchange(store_, nullptr);
    return store != nullptr && store->End(true);
}

void PreferenceStore::Transaction::Abandon() {
    if (PreferenceStore* store = std::exchange(store_, nullptr)) store->End(false);
}

void PreferenceStore::Checkpoint() {
    // With synchronous=NORMAL a checkpoint syncs the log before copying it and the file after.
    sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                              nullptr);
}

bool PreferenceStore::ReopenForWriting() {
    // The run's values stay as they are: the file holds nothing newer than what was read.
    Mirror kept = mirror_;
    Opened opened = Open(file_.string(), SQLITE_OPEN_READWRITE);
    mirror_ = std::move(kept);
    std::string problem;
    if (opened.verdict != Verdict::Usable || sqlite3_db_readonly(opened.connection.get(), "main") ||
        !Configure(opened.connection.get(), problem)) {
        return false;
    }
    sqlite3_db_config(opened.connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    connection_ = std::move(opened.connection);
    PrepareStatements();
    readOnly_ = false;
    failing_ = true;  // so that the landing of the run's changes is logged
    return true;
}

bool PreferenceStore::Flush() {
    // A file that could not be written at start-up may be writable by now (space freed, the
    // mount made writable): the changes of this run are written then rather than lost.
    if (!connection_ && readOnly_ && UnwrittenChanges() > 0 && !quiet_) ReopenForWriting();
    if (!connection_) return false;
    const bool written = WritePending("save the changes kept in memory");
    Checkpoint();
    return written;
}

}  // namespace engine
