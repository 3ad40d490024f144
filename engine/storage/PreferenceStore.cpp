#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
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
        problem = "holds a row whose key is not text";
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

}  // namespace

void PreferenceStore::ConnectionCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code error;
    const bool exists = std::filesystem::exists(file_, error) || error;
    if (exists) {
        std::string problem;
        connection_ = OpenExisting(problem);
        if (!connection_) {
            mirror_.clear();
            if (!MoveAside(problem)) return;
        }
    }
    if (!connection_) connection_ = CreateFresh();
    if (connection_) PrepareStatements();
}

PreferenceStore::~PreferenceStore() = default;

PreferenceStore::Connection PreferenceStore::OpenExisting(std::string& problem) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection connection(raw);
    if (rc != SQLITE_OK) {
        problem = std::string("cannot be opened (") +
                  (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ")";
        return nullptr;
    }
    // Until the file has been checked, closing must not fold the WAL into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::vector<std::string> check;
    if (!Query(raw, "PRAGMA quick_check", check)) {
        problem = std::string("is damaged (") + sqlite3_errmsg(raw) + ")";
        return nullptr;
    }
    if (check.empty() || check.front() != "ok") {
        problem =
            "is damaged (" + (check.empty() ? std::string("no check result") : check.front()) + ")";
        return nullptr;
    }
    if (!ReadRows(raw, problem)) return nullptr;
    if (!Configure(raw, problem)) {
        // Readable but not writable: keep what it holds; every later write reports its failure.
        Log::Error("Preference file " + file_.string() + " " + problem +
                   "; changes made in this run may not be kept");
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return connection;
}

bool PreferenceStore::ReadRows(sqlite3* connection, std::string& problem) {
    std::vector<std::string> objects;
    if (!Query(connection, "SELECT name FROM sqlite_master", objects)) {
        problem = std::string("cannot be read (") + sqlite3_errmsg(connection) + ")";
        return false;
    }
    // A file with nothing in it yet was created by a run that stopped before making its table.
    if (objects.empty()) return true;

    std::vector<std::string> columns;
    Query(connection, "SELECT name || ':' || pk FROM pragma_table_info('prefs')", columns);
    if (columns != std::vector<std::string>{"key:1", "type:0", "value:0"}) {
        problem = "is not a preference file (no table prefs(key, type, value))";
        return false;
    }

    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(connection, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    Statement rows(raw);
    if (!rows) {
        problem = std::string("cannot be read (") + sqlite3_errmsg(connection) + ")";
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key;
        Value value;
        if (!DecodeRow(rows.get(), key, value, problem)) return false;
        mirror_.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        problem = std::string("cannot be read (") + sqlite3_errmsg(connection) + ")";
        return false;
    }
    return true;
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
    char* message = nullptr;
    const std::string setup = std::string("PRAGMA synchronous=FULL; ") + kCreateTable;
    if (sqlite3_exec(connection, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        problem = std::string("cannot be set up (") + (message ? message : "unknown error") + ")";
        sqlite3_free(message);
        return false;
    }
    return true;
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
        problem = std::string("cannot be created (") +
                  (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ")";
    } else if (!Configure(raw, problem)) {
        connection.reset();
    }
    if (!connection || rc != SQLITE_OK) {
        Log::Error("Preference file " + file_.string() + " " + problem +
                   "; settings are kept for this run only");
        return nullptr;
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
}

bool PreferenceStore::Run(sqlite3_stmt* statement, std::string_view what) {
    if (!connection_) return false;  // already reported when the file could not be opened
    int rc = statement != nullptr ? sqlite3_step(statement) : SQLITE_MISUSE;
    if (statement != nullptr) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (rc == SQLITE_DONE) return true;
    Log::Error("Cannot " + std::string(what) + " in preference file " + file_.string() + " (" +
               sqlite3_errmsg(connection_.get()) + "); the change holds for this run only");
    return false;
}

bool PreferenceStore::Set(std::string_view key, Value value) {
    if (upsert_) {
        sqlite3_stmt* s = upsert_.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, TypeName(value), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    const bool written = Run(upsert_.get(), "save " + Quoted(key));
    auto it = mirror_.find(key);
    if (it != mirror_.end()) {
        it->second = std::move(value);
    } else {
        mirror_.emplace(std::string(key), std::move(value));
    }
    return written;
}

bool PreferenceStore::Delete(std::string_view key) {
    if (delete_) {
        sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
    }
    const bool written = Run(delete_.get(), "delete " + Quoted(key));
    if (auto it = mirror_.find(key); it != mirror_.end()) mirror_.erase(it);
    return written;
}

bool PreferenceStore::DeleteAll() {
    const bool written = Run(deleteAll_.get(), "delete every key");
    mirror_.clear();
    return written;
}

}  // namespace engine
