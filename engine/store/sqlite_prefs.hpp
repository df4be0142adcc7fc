#pragma once
// The preferences store kept in one SQLite file.
//
// The writes of one step (a frame, a scene load, a message; see
// Prefs::beginWrites) are committed in one transaction at its end; a write
// outside any step is committed at once. The file keeps a write-ahead log with
// synchronous=NORMAL: a commit survives the game being killed at any moment,
// and a power cut can lose at most the steps committed since the last flush,
// never half of one. Reads come from an in-memory mirror; writes that cannot
// reach the file (locked, read-only, disk full) are logged, stay in the
// mirror for the rest of the session and are tried again, all together, with
// the next commit or flush.
//
// Other tables of the same file join the same transactions through
// connection() and write().
//
// Two copies of the game may use one store at once (a child who starts the
// game twice). Each takes in what the other committed at the start of every
// step (SQLite's data_version tells cheaply whether anything did), so its
// behaviours always read the latest store. At commit, a rising key (see
// keepRising: Unlocked counts, best stars, best scores) is never written
// lower than a value another copy put in the store: the higher one stays.
// Every other key follows the copy that wrote it last.
//
// A file that was read and is not a valid store is never deleted: it is moved
// aside as "<name>.corrupt-YYYYMMDD-HHMMSS" (with its -wal, -shm and -journal
// files) and a fresh store takes its place. A file that cannot be opened or
// read is left where it is, and so is a damaged store that another copy of
// the game is using; the store then keeps everything in memory for the
// session. A rollback journal beside an empty file is left to SQLite, which
// rolls it back. Whatever SQLite reports while it works (a log it recovered,
// damage it met) goes to the game's log.

#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eng/prefs.hpp"
#include "sqlite_support.hpp"
#include "store_file.hpp"
#include "store_lock.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefs final : public Prefs {
public:
    explicit SqlitePrefs(std::filesystem::path file);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::optional<std::int32_t> findInt(std::string_view key) const override;
    std::optional<std::string> findString(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void erase(std::string_view key) override;
    bool hasKey(std::string_view key) const override;
    // Commits every pending write, then checkpoints the write-ahead log into
    // the main file; inside a step, at the step's end.
    void flush() override;
    std::map<std::string, PrefValue> all() const override;
    // Moves with every change of the mirror the reads come from.
    std::uint64_t stamp() const override { return mirror_.stamp(); }
    void beginWrites() override;
    void endWrites() override;

    // Which integer keys only rise while the game is played. When another
    // copy of the game stored a higher value of such a key, this copy's
    // lower one does not replace it; a copy's own value it may still lower
    // (its own last result replaces its own earlier one).
    using RisingKeys = std::function<bool(std::string_view key)>;
    void keepRising(RisingKeys rule) { rising_ = std::move(rule); }

    // The store's connection, for other tables kept in the same file
    // (creating them, preparing statements, reading). Null when the store
    // lives in memory only. Write through write() so that the rows land in
    // the same transaction as the keys of the same step.
    sqlite3* connection() const { return db_.get(); }
    // A write to another table: returns SQLITE_OK, or the SQLite result code
    // that made it fail.
    using SqlStep = std::function<int(sqlite3* db)>;
    // Runs `step` inside the transaction that commits the current step's
    // writes, in the order of the writes (after the keys set before it);
    // outside a step it is committed at once. When the commit fails for a
    // passing reason (busy, locked, disk full, I/O, read-only) everything
    // pending, steps included, is rolled back and run again at the next
    // commit, so a step must do the same when it runs again. A step failing
    // with any other code is logged and dropped, and the rest is committed
    // without it.
    void write(SqlStep step);
    // Whether writes are waiting to reach the file (failed, or inside a step).
    bool hasPendingWrites() const { return !pending_.empty(); }

    using Opened = StoreFileState;

    // Whether a file is behind the store (false: memory only for this session).
    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    Opened open(std::string& reason);
    Opened prepareAndLoad(std::string& reason);
    void close();
    int loadMirror(MemoryPrefs& into, bool quiet, std::string& reason);
    void takeInOtherCopies();
    int saveKey(const std::string& key);
    int saveRising(const std::string& key, std::int32_t value);
    void queueKey(std::string_view key);
    bool commit();
    void checkpoint();

    // One pending write: a key (its mirror value is saved) or a step.
    struct Pending {
        std::string key;
        SqlStep step;
    };

    std::filesystem::path file_;
    MemoryPrefs mirror_;
    std::vector<Pending> pending_;
    std::set<std::string, std::less<>> pendingKeys_;
    int depth_ = 0;
    bool flushWanted_ = false;
    StoreLock lock_;
    RisingKeys rising_;
    // The store's data_version when the mirror last matched it; -1 when it
    // cannot be told (then the mirror is read again before every step).
    std::int64_t dataVersion_ = -1;
    bool othersSeen_ = false;
    // This copy's own value of each integer key: what it loaded when no other
    // copy was using the store, or what it committed itself since. A stored
    // value that differs was put there by another copy.
    std::map<std::string, std::int32_t, std::less<>> own_;
    // Rising keys of the commit under way: the value this copy wanted and the
    // one written (higher when another copy's stays).
    struct Decided {
        std::string key;
        std::int32_t wanted, written;
    };
    std::vector<Decided> decided_;
    // Declared before the statements so that they are finalized first.
    sql::Db db_;
    sql::Stmt upsert_, begin_, commit_, rollback_, selectAll_, selectOne_, dataVersionStmt_;
};

}  // namespace eng
