// Reading the store into this copy's mirror, and taking in what another copy
// of the game committed since (checked at the start of every step).

#include "sqlite_prefs.hpp"

#include <sqlite3.h>

#include <limits>

#include "eng/log.hpp"

namespace eng {

using sql::quoted;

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

}  // namespace eng
