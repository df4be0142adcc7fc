// Writing: the keys and other tables' steps queued in one step of the game,
// committed in one transaction at its end, with the rising keys never saved
// below a value another copy of the game stored; a commit that cannot reach
// the file keeps everything pending for the next.

#include "sqlite_prefs.hpp"

#include <sqlite3.h>

#include <limits>

#include "eng/log.hpp"

namespace eng {
namespace {

using sql::quoted;

constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

}  // namespace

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
