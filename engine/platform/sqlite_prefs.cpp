#include "sqlite_prefs.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>

#include "eng/log.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A store is marked as ours by its application id ("SUMS") and carries the
// version of its layout; both are written by kCreateStore.
constexpr std::int64_t kApplicationId = 0x53554D53;
constexpr std::int64_t kSchemaVersion = 1;
// Another copy of the game may hold the write lock for a moment; wait a little,
// never long enough to stall a frame noticeably.
constexpr int kBusyTimeoutMs = 100;

// Laid out in one transaction so that a crash leaves either nothing or a
// complete store. The value column has no declared type, so SQLite keeps each
// value's own storage class: an integer stays an integer and "123" a text.
constexpr const char* kCreateStore =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1398099283;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kSchemaVersion
    "COMMIT";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// The journal files SQLite keeps next to a database; they belong to it and
// move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Moves the file and its journal files to "<file>.corrupt-<time>[-n]".
// Returns the new name of the main file, or an empty path (with the reason)
// when it could not be moved; nothing is removed either way.
fs::path moveAside(const fs::path& file, std::string& reason) {
    const std::string base = ".corrupt-" + timestamp();
    fs::path target = withSuffix(file, base);
    for (int n = 2; fs::exists(target) && n < 1000; ++n) {
        target = withSuffix(file, base + "-" + std::to_string(n));
    }
    std::error_code ec;
    if (fs::exists(file, ec)) {
        fs::rename(file, target, ec);
        if (ec) {
            reason = ec.message();
            return {};
        }
    }
    for (const char* sidecar : kSidecars) {
        const fs::path from = withSuffix(file, sidecar);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(target, sidecar), ec);
        if (ec) {
            logLine("prefs: could not move " + quoted(from) + " next to " + quoted(target) +
                    " (" + ec.message() + ")");
        }
    }
    return target;
}

// The file is looked at before SQLite opens it: SQLite deletes a write-ahead
// log next to an empty database and empties the journal files of a file it
// cannot read. Tells a file that cannot be read (Unusable, with the system's
// reason) from one that was read and is surely not a store (NotAStore).
using Opened = SqlitePrefs::Opened;
Opened inspect(const fs::path& file, std::string& reason) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            reason = std::string("cannot be read: ") + std::strerror(errno);
            return Opened::Unusable;
        }
        st.st_size = 0;  // missing: a new store, unless a log says otherwise
    } else if (!S_ISREG(st.st_mode)) {
        reason = "not a plain file";
        return Opened::Unusable;
    } else {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            reason = std::string("cannot be read: ") + std::strerror(errno);
            return Opened::Unusable;
        }
        constexpr std::size_t kHeaderSize = 100;
        char head[kHeaderSize] = {};
        std::size_t got = 0;
        while (got < kHeaderSize) {
            const ssize_t n = ::read(fd, head + got, kHeaderSize - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::string("cannot be read: ") + std::strerror(errno);
                ::close(fd);
                return Opened::Unusable;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (got > 0 && got < kHeaderSize) {
            reason = "too short to be a store (" + std::to_string(got) + " bytes)";
            return Opened::NotAStore;
        }
        static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero
        if (got > 0 && !std::equal(kMagic, kMagic + sizeof kMagic, head)) {
            reason = "file is not a database";
            return Opened::NotAStore;
        }
        st.st_size = static_cast<off_t>(got);
    }
    if (st.st_size == 0) {
        // A rollback journal beside an empty or missing file is what a crash
        // while the store was first created leaves; SQLite rolls it back. A
        // write-ahead log, though, only ever follows a complete store, and
        // SQLite would delete it with whatever progress it holds.
        const fs::path wal = withSuffix(file, "-wal");
        struct stat walStat {};
        if (::stat(wal.c_str(), &walStat) == 0 && walStat.st_size > 0) {
            reason = "the file is missing or empty but " + quoted(wal) + " is not";
            return Opened::NotAStore;
        }
    }
    return Opened::Ok;
}

// Frames SQLite recovered from a write-ahead log at the latest open; -1 when
// it reported none. Everything runs on the main thread.
long g_recoveredFrames = -1;

// What SQLite reports while it works: a journal or write-ahead log it
// recovered after a crash (and how much of it), damage it met, failed I/O.
// Without this a damaged log would lose the progress in it silently.
void fromSqlite(void*, int code, const char* message) {
    if ((code & 0xFF) == SQLITE_SCHEMA) return;  // a statement prepared again; routine
    if (code == SQLITE_NOTICE_RECOVER_WAL && message) {
        long n = 0;
        if (std::sscanf(message, "recovered %ld frames", &n) == 1) g_recoveredFrames = n;
    }
    logLine(std::string("prefs: SQLite reports: ") + clipForLog(message ? message : "") + " (code " +
            std::to_string(code) + ")");
}

// Must be in place before SQLite starts, so it is set while the program loads.
[[maybe_unused]] const int kSqliteLogInstalled = sqlite3_config(SQLITE_CONFIG_LOG, fromSqlite, nullptr);

std::uint32_t bigEndian32(const unsigned char* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// How many frames a write-ahead log holds by its size, or -1 when its header
// is not one SQLite would read (then SQLite ignores all of it); 0 when there
// is no log or it is empty.
long walFrames(const fs::path& wal) {
    const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st {};
    unsigned char head[32];
    const bool read = ::fstat(fd, &st) == 0 && ::pread(fd, head, sizeof head, 0) == sizeof head;
    ::close(fd);
    if (!read) return st.st_size > 0 ? -1 : 0;
    const std::uint32_t magic = bigEndian32(head);
    const std::uint32_t pageSize = bigEndian32(head + 8);
    const bool validPage = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if ((magic != 0x377f0682 && magic != 0x377f0683) || !validPage) return -1;
    return static_cast<long>((st.st_size - 32) / (pageSize + 24));
}

bool isDamage(int rc) {
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

}  // namespace

void SqlitePrefs::DbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePrefs::StmtFinalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePrefs::Claim SqlitePrefs::claim() {
    const fs::path lockFile = withSuffix(file_, ".lock");
    lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        // A folder we cannot write to; opening the store will say more.
        return Claim::Alone;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return Claim::Alone;
    // Another copy is checking the store or using it: wait until it has
    // checked it, then use the store beside it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::flock(lockFd_, LOCK_SH | LOCK_NB) != 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Claim::Shared;
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file) : file_(std::move(file)) {
    const Claim claimed = claim();
    claim_ = claimed;
    std::string reason;
    Opened result = open(reason);
    if (result == Opened::NotAStore && claimed == Claim::Shared) {
        close();
        logLine("prefs: " + quoted(file_) + " does not look like a valid preferences store (" +
                clipForLog(reason) +
                "), but another copy of the game is using it; left it alone. Progress will not be "
                "saved in this session");
        return;
    }
    if (result == Opened::NotAStore) {
        close();
        std::string moveReason;
        const fs::path moved = moveAside(file_, moveReason);
        if (moved.empty()) {
            logLine("prefs: " + quoted(file_) + " is not a valid preferences store (" + clipForLog(reason) +
                    ") and could not be moved aside (" + moveReason +
                    "); left it untouched, preferences stay in memory for this session");
            return;
        }
        logLine("prefs: " + quoted(file_) + " is not a valid preferences store (" + clipForLog(reason) +
                "); moved it to " + quoted(moved) + " and started a fresh store");
        result = open(reason);
    }
    if (result != Opened::Ok) {
        close();
        logLine("prefs: could not open " + quoted(file_) + " (" + clipForLog(reason) +
                "); it is left where it is. Progress will not be saved in this session, the game "
                "keeps it in memory");
        return;
    }
    if (claimed == Claim::Alone && lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_SH);  // from checking to using
    } else if (claimed == Claim::Shared) {
        logLine("prefs: another copy of the game is using " + quoted(file_) + "; both save to it");
    }
}

SqlitePrefs::~SqlitePrefs() {
    // Writes of a step still open (or failed before) get a last chance.
    depth_ = 0;
    commit();
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SqlitePrefs::close() {
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
    mirror_ = MemoryPrefs{};
}

namespace {

// Runs a fixed statement; `row` sees its first row, if there is one.
// Returns SQLITE_OK when the statement ran, else the SQLite result code.
template <class Row>
int runFixed(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        row(stmt.get());
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    return runFixed(db, sql, [&](sqlite3_stmt* s) { out = sqlite3_column_int64(s, 0); });
}

int queryText(sqlite3* db, const char* sql, std::string& out) {
    return runFixed(db, sql, [&](sqlite3_stmt* s) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    });
}

}  // namespace

SqlitePrefs::Opened SqlitePrefs::open(std::string& reason) {
    if (Opened seen = inspect(file_, reason); seen != Opened::Ok) return seen;
    // Only the one copy that opens the store first recovers its log.
    const long framesInLog = claim_ == Claim::Alone ? walFrames(withSuffix(file_, "-wal")) : 0;
    g_recoveredFrames = -1;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    db_.reset(raw);  // SQLite hands out a handle even when opening fails
    if (rc != SQLITE_OK) {
        reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return Opened::Unusable;
    }
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // Until the file is accepted as a store, closing must leave it and its
    // write-ahead log exactly as they were.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A damaged or foreign file only shows itself on the first read.
    auto failed = [&](int code) {
        if (!isDamage(code)) {
            reason = sqlite3_errmsg(db_.get());
            return Opened::Unusable;
        }
        reason = std::string("damaged: ") + sqlite3_errmsg(db_.get());
        return Opened::NotAStore;
    };
    std::int64_t objects = 0, appId = 0, version = 0;
    if (int code = queryInt(db_.get(), "SELECT count(*) FROM sqlite_master", objects)) {
        return failed(code);
    }
    // SQLite keeps what it can of a log and drops the rest without an error.
    const long recovered = std::max(0L, g_recoveredFrames);
    if (framesInLog < 0) {
        logLine("prefs: the write-ahead log of " + quoted(file_) +
                " has a damaged header; SQLite could not use it and the changes in it are lost");
    } else if (recovered < framesInLog) {
        logLine("prefs: the write-ahead log of " + quoted(file_) + " held " + std::to_string(framesInLog) +
                " frames and SQLite recovered " + std::to_string(recovered) +
                "; the changes in the others are lost (the log was damaged, or the game stopped while "
                "it was saving them)");
    }
    if (int code = queryInt(db_.get(), "PRAGMA application_id", appId)) return failed(code);
    if (int code = queryInt(db_.get(), "PRAGMA user_version", version)) return failed(code);

    if (objects == 0 && appId == 0 && version == 0) {
        // A new (or empty) file becomes a store.
        if (int code = sqlite3_exec(db_.get(), kCreateStore, nullptr, nullptr, nullptr)) {
            const Opened result = failed(code);
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    } else if (appId != kApplicationId) {
        reason = "a database of another program";
        return Opened::NotAStore;
    } else if (version != kSchemaVersion) {
        reason = "unknown schema version " + std::to_string(version);
        return Opened::NotAStore;
    } else {
        std::string check;
        if (int code = queryText(db_.get(), "PRAGMA quick_check", check)) return failed(code);
        if (check != "ok") {
            reason = "damaged: " + check;
            return Opened::NotAStore;
        }
    }
    return prepareAndLoad(reason);
}

SqlitePrefs::Opened SqlitePrefs::prepareAndLoad(std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), kUpsert, -1, &raw, nullptr) != SQLITE_OK) {
        reason = std::string("the prefs table is missing or malformed: ") +
                 sqlite3_errmsg(db_.get());
        return Opened::NotAStore;
    }
    upsert_.reset(raw);
    for (auto [sql, stmt] : {std::pair{"BEGIN IMMEDIATE", &begin_}, std::pair{"COMMIT", &commit_},
                             std::pair{"ROLLBACK", &rollback_}}) {
        raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_.get());
            return Opened::Unusable;
        }
        stmt->reset(raw);
    }
    raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), kSelectAll, -1, &raw, nullptr) != SQLITE_OK) {
        reason = std::string("the prefs table is missing or malformed: ") +
                 sqlite3_errmsg(db_.get());
        return Opened::NotAStore;
    }
    Stmt select(raw);

    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(select.get(), 0);
        const std::string key = keyText ? reinterpret_cast<const char*>(keyText) : "";
        const int type = sqlite3_column_type(select.get(), 1);
        if (type == SQLITE_INTEGER) {
            const std::int64_t v = sqlite3_column_int64(select.get(), 1);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                mirror_.setInt(key, static_cast<std::int32_t>(v));
                continue;
            }
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            mirror_.setString(key, std::string_view(text, sqlite3_column_bytes(select.get(), 1)));
            continue;
        }
        // Left in the file untouched; the game sees the key as missing.
        logLine("prefs: ignoring " + quotedForLog(key) + " in " + quoted(file_) +
                ": its value is neither a 32-bit integer nor a text");
    }
    if (rc != SQLITE_DONE) {
        reason = std::string(isDamage(rc) ? "damaged: " : "") + sqlite3_errmsg(db_.get());
        return isDamage(rc) ? Opened::NotAStore : Opened::Unusable;
    }

    // Accepted. A write-ahead log with synchronous=NORMAL: a commit is one
    // append to the log without waiting for the disk, safe against the game
    // being killed; the disk is synced when the log is checkpointed (flush,
    // or every thousand pages). A file system that refuses WAL keeps the
    // rollback journal, which NORMAL still syncs at each commit.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    runFixed(db_.get(), "PRAGMA journal_mode = WAL", [](sqlite3_stmt*) {});
    runFixed(db_.get(), "PRAGMA synchronous = NORMAL", [](sqlite3_stmt*) {});
    // A log that starts over is cut to what it holds, so that after a crash
    // every frame in the file is one SQLite can recover, and a frame it
    // cannot is damage (or the step being saved when the game stopped).
    runFixed(db_.get(), "PRAGMA journal_size_limit = 0", [](sqlite3_stmt*) {});
    return Opened::Ok;
}

std::optional<std::int32_t> SqlitePrefs::findInt(std::string_view key) const {
    return mirror_.findInt(key);
}

std::optional<std::string> SqlitePrefs::findString(std::string_view key) const {
    return mirror_.findString(key);
}

bool SqlitePrefs::hasKey(std::string_view key) const { return mirror_.hasKey(key); }

std::map<std::string, PrefValue> SqlitePrefs::all() const { return mirror_.all(); }

void SqlitePrefs::setInt(std::string_view key, std::int32_t value) {
    mirror_.setInt(key, value);
    queueKey(key);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    mirror_.setString(key, value);
    queueKey(key);
}

void SqlitePrefs::queueKey(std::string_view key) {
    if (!db_) return;
    // A key written twice in one step is saved once, with its last value.
    if (pendingKeys_.find(key) == pendingKeys_.end()) {
        pendingKeys_.emplace(key);
        pending_.push_back({std::string(key), {}});
    }
    if (depth_ == 0) commit();
}

void SqlitePrefs::write(SqlStep step) {
    if (!db_ || !step) return;
    pending_.push_back({{}, std::move(step)});
    if (depth_ == 0) commit();
}

void SqlitePrefs::beginWrites() { ++depth_; }

void SqlitePrefs::endWrites() {
    if (depth_ == 0 || --depth_ > 0) return;
    commit();
    if (flushWanted_) {
        flushWanted_ = false;
        checkpoint();
    }
}

// Saves the mirror's value of one key inside the open transaction.
int SqlitePrefs::saveKey(const std::string& key) {
    sqlite3_stmt* stmt = upsert_.get();
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<std::string> text;
    if (auto i = mirror_.findInt(key)) {
        sqlite3_bind_int(stmt, 2, *i);
    } else {
        text = mirror_.findString(key).value_or(std::string{});
        sqlite3_bind_text(stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

namespace {

// Failures that may pass by themselves: the writes are kept and tried again.
bool isPassing(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

int stepOnce(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

// Commits everything pending in one transaction. Returns whether it all
// reached the file; on failure nothing of it did and it stays pending.
bool SqlitePrefs::commit() {
    if (!db_) return false;
    for (;;) {
        if (pending_.empty()) return true;
        int rc = stepOnce(begin_.get());
        std::size_t failedAt = pending_.size();
        if (rc == SQLITE_OK) {
            for (std::size_t i = 0; i < pending_.size() && rc == SQLITE_OK; ++i) {
                rc = pending_[i].step ? pending_[i].step(db_.get()) : saveKey(pending_[i].key);
                if (rc != SQLITE_OK) failedAt = i;
            }
        }
        if (rc == SQLITE_OK) rc = stepOnce(commit_.get());
        if (rc == SQLITE_OK) {
            pending_.clear();
            pendingKeys_.clear();
            return true;
        }
        const std::string reason = sqlite3_errmsg(db_.get());
        if (!sqlite3_get_autocommit(db_.get())) stepOnce(rollback_.get());
        if (failedAt < pending_.size() && pending_[failedAt].step && !isPassing(rc)) {
            // A fault of that one write; the others need not wait for it.
            logLine("prefs: a write to " + quoted(file_) + " failed (" + clipForLog(reason) +
                    ") and is dropped");
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(failedAt));
            continue;
        }
        std::string keys;
        int listed = 0;
        for (const auto& p : pending_) {
            if (p.step) continue;
            if (++listed > 8) {
                keys += ", ...";
                break;
            }
            keys += (keys.empty() ? "" : ", ") + quotedForLog(p.key);
        }
        if (keys.empty()) keys = "the pending writes";
        logLine("prefs: could not save " + keys + " to " + quoted(file_) + " (" + clipForLog(reason) +
                "); the values stay in memory for this session and are saved with the next change");
        return false;
    }
}

void SqlitePrefs::checkpoint() {
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        logLine("prefs: could not checkpoint " + quoted(file_) + " (" +
                clipForLog(sqlite3_errmsg(db_.get())) + ")");
    }
}

void SqlitePrefs::flush() {
    if (!db_) return;
    if (depth_ > 0) {
        flushWanted_ = true;
        return;
    }
    commit();
    checkpoint();
}

}  // namespace eng
