#include "sqlite_support.hpp"

#include <sqlite3.h>

#include <cstdio>

#include "eng/log.hpp"

namespace eng::sql {

void DbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void StmtFinalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

std::string quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
    std::filesystem::path out = p;
    out += suffix;
    return out;
}

int prepare(sqlite3* db, const char* sql, Stmt& out, bool persistent) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &raw, nullptr);
    out.reset(raw);
    return rc;
}

int stepOnce(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

namespace {

// Runs a fixed statement; `row` sees its first row, if there is one.
template <class Row>
int runFixed(sqlite3* db, const char* sql, Row&& row) {
    Stmt stmt;
    int rc = prepare(db, sql, stmt);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        row(stmt.get());
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

int queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    return runFixed(db, sql, [&](sqlite3_stmt* s) { out = sqlite3_column_int64(s, 0); });
}

int queryText(sqlite3* db, const char* sql, std::string& out) {
    return runFixed(db, sql, [&](sqlite3_stmt* s) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    });
}

int exec(sqlite3* db, const char* sql, std::string& reason) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) reason = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return rc;
}

bool isDamage(int rc) {
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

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

namespace {

// Everything runs on the main thread.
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

}  // namespace

long recoveredFrames() { return g_recoveredFrames; }
void forgetRecoveredFrames() { g_recoveredFrames = -1; }

}  // namespace eng::sql
