#pragma once
// One preference file on disk and its in-memory mirror.
//
// The file is an SQLite database with one table,
//     prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// where type is "int", "float" or "string", so it can be read with the sqlite3 command. Every
// change is written through in its own transaction (WAL, synchronous=FULL) before the call
// returns, so a process killed right after a set keeps the value. Reads only touch the mirror.
//
// A file that cannot be read, fails SQLite's check or does not hold that table is never
// overwritten: it is renamed to <file>.damaged-<YYYYMMDD-HHMMSS> (with its -wal/-shm side files),
// an error names both paths, and a fresh store starts from defaults. A write that fails (disk
// full, read-only folder) is logged with the file's name and the value is kept in memory.
//
// One instance per file, used from the main thread only.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore final {
  public:
    using Value = std::variant<int, float, std::string>;
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    // False when no file could be opened or created: values then live for this run only.
    bool IsPersistent() const { return connection_ != nullptr; }

    // The stored value, or null when the key is absent. Valid until the key is next changed.
    const Value* Find(std::string_view key) const {
        auto it = mirror_.find(key);
        return it == mirror_.end() ? nullptr : &it->second;
    }
    bool Has(std::string_view key) const { return mirror_.find(key) != mirror_.end(); }
    std::size_t Size() const { return mirror_.size(); }

    // Each returns once the change is on disk; false (and logged) when it could not be written,
    // in which case the change still holds in memory for this run.
    bool Set(std::string_view key, Value value);
    bool Delete(std::string_view key);
    bool DeleteAll();

  private:
    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Mirror = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    // Opens the existing file and reads every row into the mirror; on failure returns null and
    // describes what is wrong in `problem`.
    Connection OpenExisting(std::string& problem);
    bool ReadRows(sqlite3* connection, std::string& problem);
    bool MoveAside(const std::string& problem);
    Connection CreateFresh();
    bool Configure(sqlite3* connection, std::string& problem);
    void PrepareStatements();
    Statement Prepare(const char* sql);
    bool Run(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path file_;
    Mirror mirror_;
    // Declared before the statements so that they are finalized before it closes.
    Connection connection_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace engine
