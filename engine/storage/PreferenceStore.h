#pragma once
// One preference file on disk and its in-memory mirror.
//
// The file is an SQLite database with one table,
//     prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// where type is "int", "float" or "string", so it can be read with the sqlite3 command, and its
// format version in the header (PRAGMA user_version). Every change is committed in its own
// transaction before the call returns (WAL, synchronous=NORMAL), or with the others of its
// Transaction when that ends: the commit is in the write-ahead log, so a process killed right
// after a set keeps the value, and no call waits for the disk.
// Flush() makes everything durable against a power loss (the game calls it at pause and quit);
// closing the store flushes too. Reads only touch the mirror.
//
// Opening sorts what can go wrong into three kinds, and only the first costs the file its place:
//   - a damaged file (not a database, failed integrity check, not this table) is never
//     overwritten: it is renamed to <file>.damaged-<YYYYMMDD-HHMMSS> (with its -wal/-shm side
//     files), an error names both paths, and a fresh store starts from defaults; a single row
//     this store cannot read (an unknown type, a value that does not fit its type) is not
//     damage to the file: that key alone reads as absent, with an error naming it;
//   - a file of a newer format is refused: it stays untouched, the error names its version, and
//     the run starts from defaults kept in memory;
//   - a file that cannot be opened or written (permissions, read-only folder or mount, full disk,
//     an I/O error) stays where it is; its values are read read-only if they can be (defaults
//     otherwise), and that is said once in the log. Changes are kept in memory; Flush() tries
//     the file again and writes them if it has become writable, else they hold for this run.
// A write that fails later (disk full) is logged once, kept in memory, and written again with the
// next change and at Flush(); the log says when it finally lands.
//
// One instance per file, used from the main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore final {
  public:
    using Value = std::variant<int, float, std::string>;
    static constexpr std::string_view kFileName = "prefs.sqlite3";
    // The file format this build writes; older files are read and upgraded, newer ones refused.
    static constexpr int kSchemaVersion = 1;

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    // False when the file could not be opened for writing: values then live for this run only.
    bool IsPersistent() const { return connection_ != nullptr; }
    // True when the stored values were read but the file cannot be written in this run.
    bool IsReadOnly() const { return readOnly_; }
    // Changes made in memory that are not in the file yet.
    std::size_t UnwrittenChanges() const { return pending_.size() + (pendingClear_ ? 1 : 0); }

    // The stored value, or null when the key is absent. Valid until the key is next changed.
    const Value* Find(std::string_view key) const {
        auto it = mirror_.find(key);
        return it == mirror_.end() ? nullptr : &it->second;
    }
    bool Has(std::string_view key) const { return mirror_.find(key) != mirror_.end(); }
    // A number that changes with every change of the values it holds (a set, a delete, a
    // transaction abandoned) and is never the same for two stores: what a reader keeps from a
    // value stays good while it reads the same.
    std::uint64_t Revision() const { return revision_; }
    std::size_t Size() const { return mirror_.size(); }

    // Each returns once the change is committed; false when it could not be written, in which
    // case the change holds in memory and is written again with the next change and at Flush().
    // Inside a Transaction a change is made in memory at once and written with the others when
    // the outermost one ends (and these return true).
    bool Set(std::string_view key, Value value);
    bool Delete(std::string_view key);
    bool DeleteAll();

    // Groups the changes made while it lives into one commit, so that a process killed at any
    // moment leaves the file holding all of them or none. Transactions nest: an inner one joins
    // the outer, and only the outermost writes. One left by an exception (or abandoned with
    // Abandon()) takes its changes back from memory too, so the file never gets them. A commit
    // that fails (a full disk) is handled as a failed change: the group stays in memory and is
    // written whole with the next change or at Flush(), never in parts.
    // The store must outlive it; main thread only.
    class Transaction final {
      public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends it now: true when the changes are in the file (or, nested, joined the outer one).
        bool Commit();
        // Ends it now and takes its changes back.
        void Abandon();

      private:
        PreferenceStore* store_;
        int exceptions_;
    };
    // How many transactions are open.
    int OpenTransactions() const { return static_cast<int>(undo_.size()); }

    // Writes what is still unwritten (opening a read-only file again for it, in case it has
    // become writable) and folds the write-ahead log into the file with a sync to the disk.
    // False when something could not be written.
    bool Flush();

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

    enum class Verdict { Usable, Damaged, Newer, Unreadable };
    struct Opened {
        Connection connection;
        Verdict verdict = Verdict::Unreadable;
        std::string problem;
    };

    void OpenExisting();
    Opened Open(const std::string& name, int flags);
    Verdict Inspect(sqlite3* connection, std::string& problem);
    Verdict ReadRows(sqlite3* connection, std::string& problem);
    void ReadOnlyFallback(const std::string& problem);
    bool ReopenForWriting();
    bool MoveAside(const std::string& problem);
    Connection CreateFresh();
    bool Configure(sqlite3* connection, std::string& problem);
    void PrepareStatements();
    Statement Prepare(const char* sql);
    bool Step(sqlite3_stmt* statement);
    bool WritePending(std::string_view what);
    void Begin();
    bool End(bool keep);
    bool WriteChange(const std::string& key, const std::optional<Value>& value);
    void Checkpoint();
    static int OnWalCommit(void* self, sqlite3* connection, const char* database, int pages);

    static std::uint64_t NextRevision();

    std::filesystem::path file_;
    std::uint64_t revision_ = NextRevision();  // see Revision()
    Mirror mirror_;
    // Changes not yet in the file: a value to store, or none for a deletion; pendingClear_ when
    // every key is to go first.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingClear_ = false;
    // One entry per open transaction: what memory held when it began, to go back to.
    struct Undo {
        Mirror mirror;
        std::map<std::string, std::optional<Value>, std::less<>> pending;
        bool pendingClear = false;
    };
    std::vector<Undo> undo_;
    bool failing_ = false;  // the last write failed: said once, until a write lands again
    bool readOnly_ = false;
    bool quiet_ = false;  // closing: nothing more is logged
    // Declared before the statements so that they are finalized before it closes.
    Connection connection_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace engine
