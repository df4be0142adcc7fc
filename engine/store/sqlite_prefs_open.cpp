// Opening the preferences file: checking that it is a store of the game,
// laying out a new one, recovering its write-ahead log, and moving a damaged
// file aside for a fresh store.

#include "sqlite_prefs.hpp"

#include <sqlite3.h>

#include <algorithm>

#include "eng/log.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;
using sql::quoted;
using sql::withSuffix;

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
constexpr const char* kSelectOne = "SELECT value FROM prefs WHERE key = ?1";

}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file) : file_(std::move(file)), lock_(file_) {
    const StoreLock::Claim claimed = lock_.claim();
    std::string reason;
    Opened result = open(reason);
    if (result == Opened::NotAStore && claimed == StoreLock::Claim::Shared) {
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
    lock_.share();  // from checking to using
    if (claimed == StoreLock::Claim::Shared) {
        logLine("prefs: another copy of the game is using " + quoted(file_) + "; both save to it");
    }
}

SqlitePrefs::~SqlitePrefs() {
    // Writes of a step still open (or failed before) get a last chance.
    depth_ = 0;
    commit();
    close();
}

void SqlitePrefs::close() {
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    selectAll_.reset();
    selectOne_.reset();
    dataVersionStmt_.reset();
    db_.reset();
    mirror_ = MemoryPrefs{};
}

SqlitePrefs::Opened SqlitePrefs::open(std::string& reason) {
    if (Opened seen = inspectStoreFile(file_, reason); seen != Opened::Ok) return seen;
    // Only the one copy that opens the store first recovers its log.
    const long framesInLog = lock_.claim() == StoreLock::Claim::Alone ? walFrames(withSuffix(file_, "-wal")) : 0;
    sql::forgetRecoveredFrames();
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
        if (!sql::isDamage(code)) {
            reason = sqlite3_errmsg(db_.get());
            return Opened::Unusable;
        }
        reason = std::string("damaged: ") + sqlite3_errmsg(db_.get());
        return Opened::NotAStore;
    };
    std::int64_t objects = 0, appId = 0, version = 0;
    if (int code = sql::queryInt(db_.get(), "SELECT count(*) FROM sqlite_master", objects)) {
        return failed(code);
    }
    // SQLite keeps what it can of a log and drops the rest without an error.
    const long recovered = std::max(0L, sql::recoveredFrames());
    if (framesInLog < 0) {
        logLine("prefs: the write-ahead log of " + quoted(file_) +
                " has a damaged header; SQLite could not use it and the changes in it are lost");
    } else if (recovered < framesInLog) {
        logLine("prefs: the write-ahead log of " + quoted(file_) + " held " + std::to_string(framesInLog) +
                " frames and SQLite recovered " + std::to_string(recovered) +
                "; the changes in the others are lost (the log was damaged, or the game stopped while "
                "it was saving them)");
    }
    if (int code = sql::queryInt(db_.get(), "PRAGMA application_id", appId)) return failed(code);
    if (int code = sql::queryInt(db_.get(), "PRAGMA user_version", version)) return failed(code);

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
        if (int code = sql::queryText(db_.get(), "PRAGMA quick_check", check)) return failed(code);
        if (check != "ok") {
            reason = "damaged: " + check;
            return Opened::NotAStore;
        }
    }
    return prepareAndLoad(reason);
}

SqlitePrefs::Opened SqlitePrefs::prepareAndLoad(std::string& reason) {
    if (sql::prepare(db_.get(), kUpsert, upsert_, true) != SQLITE_OK) {
        reason = std::string("the prefs table is missing or malformed: ") +
                 sqlite3_errmsg(db_.get());
        return Opened::NotAStore;
    }
    for (auto [text, stmt] : {std::pair{"BEGIN IMMEDIATE", &begin_}, std::pair{"COMMIT", &commit_},
                              std::pair{"ROLLBACK", &rollback_}}) {
        if (sql::prepare(db_.get(), text, *stmt, true) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_.get());
            return Opened::Unusable;
        }
    }
    for (auto [text, stmt] : {std::pair{kSelectAll, &selectAll_}, std::pair{kSelectOne, &selectOne_}}) {
        if (sql::prepare(db_.get(), text, *stmt, true) != SQLITE_OK) {
            reason = std::string("the prefs table is missing or malformed: ") + sqlite3_errmsg(db_.get());
            return Opened::NotAStore;
        }
    }
    if (int rc = loadMirror(mirror_, false, reason)) return sql::isDamage(rc) ? Opened::NotAStore : Opened::Unusable;
    // A copy alone with the store owns what it finds; beside another copy,
    // what it finds may be that copy's.
    if (lock_.claim() == StoreLock::Claim::Alone) {
        for (const auto& [key, value] : mirror_.all())
            if (const auto* i = std::get_if<std::int32_t>(&value)) own_[key] = *i;
    }

    // Accepted. A write-ahead log with synchronous=NORMAL: a commit is one
    // append to the log without waiting for the disk, safe against the game
    // being killed; the disk is synced when the log is checkpointed (flush,
    // or every thousand pages). A file system that refuses WAL keeps the
    // rollback journal, which NORMAL still syncs at each commit.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string ignored;
    sql::exec(db_.get(), "PRAGMA journal_mode = WAL", ignored);
    sql::exec(db_.get(), "PRAGMA synchronous = NORMAL", ignored);
    // A log that starts over is cut to what it holds, so that after a crash
    // every frame in the file is one SQLite can recover, and a frame it
    // cannot is damage (or the step being saved when the game stopped).
    sql::exec(db_.get(), "PRAGMA journal_size_limit = 0", ignored);
    // Whether another copy committed since the mirror was read is told by the
    // data version. It is read once the log is in its final mode (the switch
    // counts as a change), and the store is read again after it, so that no
    // commit of another copy in between goes unseen.
    std::int64_t version = -1;
    if (sql::prepare(db_.get(), "PRAGMA data_version", dataVersionStmt_, true) != SQLITE_OK ||
        sql::queryInt(db_.get(), "PRAGMA data_version", version) != SQLITE_OK) {
        dataVersionStmt_.reset();
        logLine("prefs: cannot tell when another copy of the game saves to " + quoted(file_) + " (" +
                clipForLog(sqlite3_errmsg(db_.get())) + "); the whole store is read again before every step");
    }
    dataVersion_ = version;
    if (int rc = loadMirror(mirror_, true, reason)) return sql::isDamage(rc) ? Opened::NotAStore : Opened::Unusable;
    return Opened::Ok;
}

}  // namespace eng
