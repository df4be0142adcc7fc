#include "sqlite_history.hpp"

#include <sqlite3.h>

#include "eng/log.hpp"

namespace eng {
namespace {

// The columns of an answers table.
constexpr const char* kColumns =
    " id INTEGER PRIMARY KEY,"
    " at_ms INTEGER NOT NULL,"        // Unix time of the answer, milliseconds, UTC
    " utc_offset INTEGER NOT NULL,"   // minutes the local clock was ahead of UTC
    " op INTEGER NOT NULL,"           // 1 +, 2 -, 3 x, 4 division
    " x INTEGER NOT NULL,"            // the board showed "x op y"
    " y INTEGER NOT NULL,"
    " shown1 INTEGER NOT NULL,"       // the answers on the three buttons
    " shown2 INTEGER NOT NULL,"
    " shown3 INTEGER NOT NULL,"
    " chosen INTEGER NOT NULL,"       // the button tapped, 0..2
    " correct INTEGER NOT NULL,"      // 1 right, 0 wrong
    " time_ms INTEGER NOT NULL,"      // from the question showing to the tap
    " level INTEGER NOT NULL,"
    " difficulty INTEGER NOT NULL,"
    " mode INTEGER NOT NULL DEFAULT 0";  // 0 a level's question, 1 a practice session's
constexpr const char* kFields =
    "at_ms, utc_offset, op, x, y, shown1, shown2, shown3, chosen, correct, time_ms, level, difficulty, mode";

// Laid out in one transaction: either both tables exist afterwards or neither.
std::string createHistory() {
    return std::string("BEGIN IMMEDIATE;CREATE TABLE answers (") + kColumns +
           ");"
           "CREATE TABLE answers_schema (version INTEGER NOT NULL);"
           "INSERT INTO answers_schema (version) VALUES (2);"  // kSchemaVersion
           "COMMIT";
}
// Layout 1 had no mode: every answer then was a level's. (Another child's
// table is always made with the columns of the layout of its day.)
constexpr const char* kAddMode =
    "BEGIN IMMEDIATE;"
    "ALTER TABLE answers ADD COLUMN mode INTEGER NOT NULL DEFAULT 0;"
    "UPDATE answers_schema SET version = 2;"
    "COMMIT";
std::string insertInto(const std::string& table) {
    return "INSERT INTO " + table + " (" + kFields +
           ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
}
// Answers are only ever appended, so their ids run without gaps and the
// oldest past the cap are those at or below the newest id minus the cap.
std::string trimOf(const std::string& table) { return "DELETE FROM " + table + " WHERE id <= ?1"; }
std::string selectAllOf(const std::string& table) {
    return std::string("SELECT ") + kFields + " FROM " + table + " ORDER BY id";
}

}  // namespace

using sql::quoted;

std::string SqliteHistory::childTable(int child) { return "child" + std::to_string(child) + "_answers"; }

SqliteHistory::SqliteHistory(SqlitePrefs& store, std::size_t cap, RecordCheck check, std::string table)
    : store_(store), cap_(cap), check_(check), table_(std::move(table)) {
    if (!store_.connection()) return;
    std::string reason;
    if (!migrate(reason) || !prepare(reason)) {
        logLine("history: answers are not recorded this session: " + reason + " (in " + quoted(store_.file()) +
                "; nothing in the file was changed)");
        return;
    }
    ready_ = true;
}

SqliteHistory::~SqliteHistory() = default;

bool SqliteHistory::migrate(std::string& reason) {
    sqlite3* db = store_.connection();
    std::int64_t tables = 0;
    if (sql::queryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'answers_schema'",
                      tables) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    const bool present = tables > 0;
    if (!present) {
        // A store of a build before the history: it gains the table (and the
        // layout version that every answers table of the file goes by).
        if (sql::exec(db, createHistory().c_str(), reason) != SQLITE_OK) {
            std::string ignored;
            sql::exec(db, "ROLLBACK", ignored);
            reason = "could not add the history table: " + reason;
            return false;
        }
        logLine("history: added the answer history to " + quoted(store_.file()));
        return ensureTable(reason);
    }
    Stmt read;
    if (sql::prepare(db, "SELECT max(version) FROM answers_schema", read) != SQLITE_OK) {
        reason = std::string("its layout version cannot be read: ") + sqlite3_errmsg(db);
        return false;
    }
    if (sqlite3_step(read.get()) != SQLITE_ROW || sqlite3_column_type(read.get(), 0) != SQLITE_INTEGER) {
        reason = "its layout version is missing";
        return false;
    }
    const std::int64_t version = sqlite3_column_int64(read.get(), 0);
    if (version > kSchemaVersion) {
        reason = "the history was written by a newer version of the game (layout " + std::to_string(version) + ")";
        return false;
    }
    if (version < 1) {
        reason = "unknown history layout " + std::to_string(version);
        return false;
    }
    // Each later layout's step, in one transaction that also raises the version.
    if (version < 2) {
        if (sql::exec(db, kAddMode, reason) != SQLITE_OK) {
            std::string ignored;
            sql::exec(db, "ROLLBACK", ignored);
            reason = "could not add the answers' mode: " + reason;
            return false;
        }
        logLine("history: the answers in " + quoted(store_.file()) + " now say whether a level or practice asked them");
    }
    return ensureTable(reason);
}

// Another child's answers get their own table the first time they are kept.
bool SqliteHistory::ensureTable(std::string& reason) {
    if (table_ == kTable) return true;
    const std::string create = "CREATE TABLE IF NOT EXISTS " + table_ + " (" + kColumns + ")";
    if (sql::exec(store_.connection(), create.c_str(), reason) != SQLITE_OK) {
        reason = "could not add the table " + table_ + ": " + reason;
        return false;
    }
    return true;
}

// The statements the answers need must fit the table as it is in the file.
bool SqliteHistory::prepare(std::string& reason) {
    sqlite3* db = store_.connection();
    auto statements = std::make_shared<Statements>();
    Stmt select;
    for (auto [text, stmt] : {std::pair{insertInto(table_), &statements->insert},
                              std::pair{trimOf(table_), &statements->trim}, std::pair{selectAllOf(table_), &select}}) {
        if (sql::prepare(db, text.c_str(), *stmt, true) != SQLITE_OK) {
            reason = std::string("the history table is malformed: ") + sqlite3_errmsg(db);
            return false;
        }
    }
    statements_ = std::move(statements);
    return true;
}

void SqliteHistory::record(const Record& r) {
    if (!ready_) return;
    // Goes with the store's other writes of this step. The step holds
    // everything it needs itself: the store may run it again after a failed
    // commit, or at its very end.
    const auto cap = static_cast<std::int64_t>(cap_);
    store_.write([r, cap, st = statements_](sqlite3* db) {
        sqlite3_stmt* s = st->insert.get();
        sqlite3_reset(s);
        for (std::size_t i = 0; i < kRecordFields; ++i) sqlite3_bind_int64(s, static_cast<int>(i) + 1, r[i]);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) return rc;
        sqlite3_stmt* trim = st->trim.get();
        sqlite3_reset(trim);
        sqlite3_bind_int64(trim, 1, sqlite3_last_insert_rowid(db) - cap);
        rc = sqlite3_step(trim);
        sqlite3_reset(trim);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    });
}

std::vector<Record> SqliteHistory::all() const {
    std::vector<Record> out;
    if (!ready_) return out;
    sqlite3* db = store_.connection();
    Stmt select;
    if (sql::prepare(db, selectAllOf(table_).c_str(), select) != SQLITE_OK) {
        logLine(std::string("history: cannot read the answers (") + sqlite3_errmsg(db) + ")");
        return out;
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        bool whole = true;
        Record a{};
        for (std::size_t c = 0; c < kRecordFields; ++c) {
            whole = whole && sqlite3_column_type(s, static_cast<int>(c)) == SQLITE_INTEGER;
            a[c] = sqlite3_column_int64(s, static_cast<int>(c));
        }
        if (!whole || (check_ && !check_(a))) {
            ++skipped;
            continue;
        }
        out.push_back(a);
    }
    if (rc != SQLITE_DONE) logLine(std::string("history: reading the answers stopped (") + sqlite3_errmsg(db) + ")");
    if (skipped > 0)
        logLine("history: left out " + std::to_string(skipped) +
                " answers whose values are not what the game writes; they stay in the file");
    return out;
}

std::size_t SqliteHistory::size() const {
    if (!ready_) return 0;
    std::int64_t count = 0;
    if (sql::queryInt(store_.connection(), ("SELECT count(*) FROM " + table_).c_str(), count) != SQLITE_OK) return 0;
    return static_cast<std::size_t>(count);
}

void SqliteHistory::forget() {
    if (!ready_) {
        logLine("history: there is no history this session to erase");
        return;
    }
    store_.write([sql = "DELETE FROM " + table_](sqlite3* db) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    });
    logLine("history: every recorded answer is erased");
}

}  // namespace eng
