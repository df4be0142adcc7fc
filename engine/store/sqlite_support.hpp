#pragma once
// Small helpers for talking to SQLite, shared by the preferences and the
// answer history: owning handles, one-shot statements, how a result code is
// read, and how a file is named in the game's log.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::sql {

struct DbClose {
    void operator()(sqlite3* db) const;
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const;
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// A file's name as the log shows it.
std::string quoted(const std::filesystem::path& p);
// "prefs.sqlite" + "-wal" and the like.
std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix);

// Prepares `sql` into `out`; returns SQLITE_OK or the SQLite result code.
// `persistent` marks a statement kept for the whole session.
int prepare(sqlite3* db, const char* sql, Stmt& out, bool persistent = false);
// Resets, runs and resets a statement without result rows; returns SQLITE_OK
// when it ran, else the SQLite result code.
int stepOnce(sqlite3_stmt* stmt);
// Runs one fixed statement and reads one integer or text from its first row
// (left as it was when there is none); returns SQLITE_OK or the result code.
int queryInt(sqlite3* db, const char* sql, std::int64_t& out);
int queryText(sqlite3* db, const char* sql, std::string& out);
// Runs statements for their effect; on failure `reason` says why.
int exec(sqlite3* db, const char* sql, std::string& reason);

// The file is damaged or not a database at all.
bool isDamage(int rc);
// A failure that may pass by itself (busy, locked, disk full, I/O, read-only):
// what was being written is kept and tried again.
bool isPassing(int rc);

// Frames SQLite reported recovering from a write-ahead log since the last
// forgetRecoveredFrames(); -1 when it reported none. SQLite's own reports
// (recoveries, damage, failed I/O) go to the game's log from the start.
long recoveredFrames();
void forgetRecoveredFrames();

}  // namespace eng::sql
