#include "sqlite_prefs.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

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
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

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
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    selectAll_.reset();
    selectOne_.reset();
    dataVersionStmt_.reset();
    db_.reset();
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

// Reads every key of the table into `into`. `quiet` leaves out the log line
// about values the game cannot use (said once, at open).
int SqlitePrefs::loadMirror(MemoryPrefs& into, bool quiet, std::string& reason) {
    sqlite3_stmt* select = selectAll_.get();
    sqlite3_reset(select);
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(select, 0);
        const std::string key = keyText ? reinterpret_cast<const char*>(keyText) : "";
        const int type = sqlite3_column_type(select, 1);
        if (type == SQLITE_INTEGER) {
            const std::int64_t v = sqlite3_column_int64(select, 1);
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
                into.setInt(key, static_cast<std::int32_t>(v));
                continue;
            }
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            into.setString(key, std::string_view(text, sqlite3_column_bytes(select, 1)));
            continue;
        }
        // Left in the file untouched; the game sees the key as missing.
        if (!quiet)
            logLine("prefs: ignoring " + quotedForLog(key) + " in " + quoted(file_) +
                    ": its value is neither a 32-bit integer nor a text");
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) reason = std::string(sql::isDamage(rc) ? "damaged: " : "") + sqlite3_errmsg(db_.get());
    sqlite3_reset(select);
    return rc;
}

// At the start of a step: when another copy committed since the mirror was
// read, the mirror is read again. This copy's writes still waiting for their
// commit keep their values.
void SqlitePrefs::takeInOtherCopies() {
    if (!db_) return;
    if (dataVersionStmt_) {
        sqlite3_stmt* s = dataVersionStmt_.get();
        sqlite3_reset(s);
        const bool read = sqlite3_step(s) == SQLITE_ROW;
        const std::int64_t version = read ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_reset(s);
        if (read && version == dataVersion_) return;
        dataVersion_ = version;
    }
    MemoryPrefs fresh;
    std::string reason;
    if (loadMirror(fresh, true, reason) != SQLITE_OK) {
        // The next step tries again; until then this copy plays on its view.
        dataVersion_ = -1;
        logLine("prefs: could not read what another copy of the game saved to " + quoted(file_) + " (" +
                clipForLog(reason) + ")");
        return;
    }
    for (const std::string& key : pendingKeys_) {
        if (auto i = mirror_.findInt(key))
            fresh.setInt(key, *i);
        else if (auto t = mirror_.findString(key))
            fresh.setString(key, *t);
    }
    mirror_ = std::move(fresh);
    if (!othersSeen_ && dataVersionStmt_) {
        othersSeen_ = true;
        logLine("prefs: another copy of the game saved to " + quoted(file_) +
                "; this copy takes in its changes before every step");
    }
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

void SqlitePrefs::erase(std::string_view key) {
    if (!mirror_.hasKey(key)) return;
    mirror_.erase(key);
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

void SqlitePrefs::beginWrites() {
    if (depth_++ == 0) takeInOtherCopies();
}

void SqlitePrefs::endWrites() {
    if (depth_ == 0 || --depth_ > 0) return;
    commit();
    if (flushWanted_) {
        flushWanted_ = false;
        checkpoint();
    }
}

// Saves the mirror's value of one key inside the open transaction; a key the
// mirror no longer has (a removed child's) leaves the file.
int SqlitePrefs::saveKey(const std::string& key) {
    if (!mirror_.hasKey(key)) {
        sql::Stmt remove;
        if (int rc = sql::prepare(db_.get(), kDelete, remove)) return rc;
        sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return sql::stepOnce(remove.get());
    }
    if (auto i = mirror_.findInt(key)) {
        if (rising_ && rising_(key)) return saveRising(key, *i);
    }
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

// Saves a rising key inside the open transaction: the value the store holds
// now stays when another copy put it there and it is higher.
int SqlitePrefs::saveRising(const std::string& key, std::int32_t value) {
    sqlite3_stmt* read = selectOne_.get();
    sqlite3_reset(read);
    sqlite3_bind_text(read, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(read);
    std::optional<std::int64_t> stored;
    if (rc == SQLITE_ROW && sqlite3_column_type(read, 0) == SQLITE_INTEGER) stored = sqlite3_column_int64(read, 0);
    sqlite3_reset(read);
    sqlite3_clear_bindings(read);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
    const auto own = own_.find(key);
    const bool othersValue = stored && (own == own_.end() || *stored != own->second);
    const std::int32_t written =
        othersValue && *stored > value && *stored <= std::numeric_limits<std::int32_t>::max()
            ? static_cast<std::int32_t>(*stored)
            : value;
    decided_.push_back({key, value, written});
    sqlite3_stmt* stmt = upsert_.get();
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, written);
    rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Commits everything pending in one transaction. Returns whether it all
// reached the file; on failure nothing of it did and it stays pending.
bool SqlitePrefs::commit() {
    if (!db_) return false;
    for (;;) {
        if (pending_.empty()) return true;
        int rc = sql::stepOnce(begin_.get());
        std::size_t failedAt = pending_.size();
        decided_.clear();
        if (rc == SQLITE_OK) {
            for (std::size_t i = 0; i < pending_.size() && rc == SQLITE_OK; ++i) {
                rc = pending_[i].step ? pending_[i].step(db_.get()) : saveKey(pending_[i].key);
                if (rc != SQLITE_OK) failedAt = i;
            }
        }
        if (rc == SQLITE_OK) rc = sql::stepOnce(commit_.get());
        if (rc == SQLITE_OK) {
            for (const auto& p : pending_) {
                if (p.step) continue;
                if (auto i = mirror_.findInt(p.key)) own_[p.key] = *i;
            }
            for (const Decided& d : decided_) {
                // This copy's own result stays its own; the mirror shows what
                // the store holds.
                own_[d.key] = d.wanted;
                if (d.written == d.wanted) continue;
                mirror_.setInt(d.key, d.written);
                logLine("prefs: kept " + quotedForLog(d.key) + " = " + std::to_string(d.written) +
                        ", saved by another copy of the game, over this copy's " + std::to_string(d.wanted));
            }
            decided_.clear();
            pending_.clear();
            pendingKeys_.clear();
            return true;
        }
        const std::string reason = sqlite3_errmsg(db_.get());
        if (!sqlite3_get_autocommit(db_.get())) sql::stepOnce(rollback_.get());
        if (failedAt < pending_.size() && pending_[failedAt].step && !sql::isPassing(rc)) {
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
