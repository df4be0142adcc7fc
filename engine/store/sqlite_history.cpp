#include "sqlite_history.hpp"

#include <sqlite3.h>

#include "eng/log.hpp"

namespace eng {
namespace {

// A table's columns: the row id, then one whole number a field. A field
// added by a later layout has a default, which the rows from before take.
std::string columnsOf(const RecordLayout& layout, int version) {
    std::string out = " id INTEGER PRIMARY KEY";
    for (std::size_t i = 0; i < layout.fieldsOf(version); ++i) {
        out += std::string(", ") + layout.fields[i].name + " INTEGER NOT NULL";
        if (layout.fields[i].since > 1) out += " DEFAULT 0";
    }
    return out;
}
std::string fieldList(const RecordLayout& layout) {
    std::string out;
    for (const RecordLayout::Field& f : layout.fields) out += (out.empty() ? "" : ", ") + std::string(f.name);
    return out;
}
std::string insertInto(const std::string& table, const RecordLayout& layout) {
    std::string values;
    for (std::size_t i = 1; i <= layout.fields.size(); ++i) values += (i > 1 ? ", ?" : "?") + std::to_string(i);
    return "INSERT INTO " + table + " (" + fieldList(layout) + ") VALUES (" + values + ")";
}
// Records are only ever appended, so their ids run without gaps and the
// oldest past the cap are those at or below the newest id minus the cap.
std::string trimOf(const std::string& table) { return "DELETE FROM " + table + " WHERE id <= ?1"; }
std::string selectAllOf(const std::string& table, const RecordLayout& layout) {
    return "SELECT " + fieldList(layout) + " FROM " + table + " ORDER BY id";
}

// Table and column names go into the statements' text, so they are plain
// words only.
bool plainName(std::string_view name) {
    return !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string_view::npos;
}
std::string problemOf(const RecordLayout& layout, const SqliteHistory::Tables& tables) {
    if (layout.fields.empty() || layout.fields.size() > kMaxRecordFields)
        return "a record layout of " + std::to_string(layout.fields.size()) + " fields";
    for (const std::string& table : {tables.records, tables.home, tables.version})
        if (!plainName(table)) return "the table name " + quotedForLog(table) + " is not a plain word";
    for (const RecordLayout::Field& f : layout.fields)
        if (!plainName(f.name) || std::string_view(f.name) == "id")
            return std::string("the column name ") + quotedForLog(f.name) + " is not a plain word";
    return {};
}

}  // namespace

using sql::quoted;

SqliteHistory::SqliteHistory(SqlitePrefs& store, RecordLayout layout, Tables tables, std::size_t cap)
    : store_(store), layout_(std::move(layout)), tables_(std::move(tables)), cap_(cap) {
    if (!store_.connection()) return;
    std::string reason = problemOf(layout_, tables_);
    if (!reason.empty() || !migrate(reason) || !prepare(reason)) {
        logLine("history: records are not kept this session: " + reason + " (in " + quoted(store_.file()) +
                "; nothing in the file was changed)");
        return;
    }
    ready_ = true;
}

SqliteHistory::~SqliteHistory() = default;

bool SqliteHistory::migrate(std::string& reason) {
    sqlite3* db = store_.connection();
    const int newest = layout_.version();
    Stmt find;
    std::int64_t tables = 0;
    if (sql::prepare(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1", find) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    sqlite3_bind_text(find.get(), 1, tables_.version.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(find.get()) != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    tables = sqlite3_column_int64(find.get(), 0);
    if (tables == 0) {
        // A store of a build before the history: it gains the home table and
        // the layout version that every table of these records goes by, in
        // one transaction, so that either both exist afterwards or neither.
        const std::string create = "BEGIN IMMEDIATE;CREATE TABLE " + tables_.home + " (" +
                                   columnsOf(layout_, newest) + ");CREATE TABLE " + tables_.version +
                                   " (version INTEGER NOT NULL);INSERT INTO " + tables_.version +
                                   " (version) VALUES (" + std::to_string(newest) + ");COMMIT";
        if (sql::exec(db, create.c_str(), reason) != SQLITE_OK) {
            std::string ignored;
            sql::exec(db, "ROLLBACK", ignored);
            reason = "could not add the history table: " + reason;
            return false;
        }
        logLine("history: added the table " + tables_.home + " to " + quoted(store_.file()));
        return ensureTable(reason);
    }
    Stmt read;
    if (sql::prepare(db, ("SELECT max(version) FROM " + tables_.version).c_str(), read) != SQLITE_OK) {
        reason = std::string("its layout version cannot be read: ") + sqlite3_errmsg(db);
        return false;
    }
    if (sqlite3_step(read.get()) != SQLITE_ROW || sqlite3_column_type(read.get(), 0) != SQLITE_INTEGER) {
        reason = "its layout version is missing";
        return false;
    }
    const std::int64_t version = sqlite3_column_int64(read.get(), 0);
    if (version > newest) {
        reason = "the history was written by a newer version of the game (layout " + std::to_string(version) + ")";
        return false;
    }
    if (version < 1) {
        reason = "unknown history layout " + std::to_string(version);
        return false;
    }
    if (version < newest) {
        // The fields of the later layouts, in one transaction that also
        // raises the version.
        std::string step = "BEGIN IMMEDIATE;", added;
        for (std::size_t i = layout_.fieldsOf(static_cast<int>(version)); i < layout_.fields.size(); ++i) {
            step += "ALTER TABLE " + tables_.home + " ADD COLUMN " + layout_.fields[i].name +
                    " INTEGER NOT NULL DEFAULT 0;";
            added += (added.empty() ? "" : ", ") + std::string(layout_.fields[i].name);
        }
        step += "UPDATE " + tables_.version + " SET version = " + std::to_string(newest) + ";COMMIT";
        if (sql::exec(db, step.c_str(), reason) != SQLITE_OK) {
            std::string ignored;
            sql::exec(db, "ROLLBACK", ignored);
            reason = "could not add the columns " + added + ": " + reason;
            return false;
        }
        logLine("history: the table " + tables_.home + " in " + quoted(store_.file()) + " gained " + added +
                " (layout " + std::to_string(newest) + ")");
    }
    return ensureTable(reason);
}

// Another table of the same records is made the first time it is opened.
bool SqliteHistory::ensureTable(std::string& reason) {
    if (tables_.records == tables_.home) return true;
    const std::string create =
        "CREATE TABLE IF NOT EXISTS " + tables_.records + " (" + columnsOf(layout_, layout_.version()) + ")";
    if (sql::exec(store_.connection(), create.c_str(), reason) != SQLITE_OK) {
        reason = "could not add the table " + tables_.records + ": " + reason;
        return false;
    }
    return true;
}

// The statements the records need must fit the table as it is in the file.
bool SqliteHistory::prepare(std::string& reason) {
    sqlite3* db = store_.connection();
    auto statements = std::make_shared<Statements>();
    Stmt select;
    const std::string& table = tables_.records;
    for (auto [text, stmt] : {std::pair{insertInto(table, layout_), &statements->insert},
                              std::pair{trimOf(table), &statements->trim},
                              std::pair{selectAllOf(table, layout_), &select}}) {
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
    store_.write([r, cap, fields = layout_.fields.size(), st = statements_](sqlite3* db) {
        sqlite3_stmt* s = st->insert.get();
        sqlite3_reset(s);
        for (std::size_t i = 0; i < fields; ++i) sqlite3_bind_int64(s, static_cast<int>(i) + 1, r[i]);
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
    if (sql::prepare(db, selectAllOf(tables_.records, layout_).c_str(), select) != SQLITE_OK) {
        logLine("history: cannot read " + tables_.records + " (" + sqlite3_errmsg(db) + ")");
        return out;
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        bool whole = true;
        Record a{};
        for (std::size_t c = 0; c < layout_.fields.size(); ++c) {
            whole = whole && sqlite3_column_type(s, static_cast<int>(c)) == SQLITE_INTEGER;
            a[c] = sqlite3_column_int64(s, static_cast<int>(c));
        }
        if (!whole || (layout_.check && !layout_.check(a))) {
            ++skipped;
            continue;
        }
        out.push_back(a);
    }
    if (rc != SQLITE_DONE) logLine("history: reading " + tables_.records + " stopped (" + sqlite3_errmsg(db) + ")");
    if (skipped > 0)
        logLine("history: left out " + std::to_string(skipped) + " rows of " + tables_.records +
                " whose values are not what the game writes; they stay in the file");
    return out;
}

std::size_t SqliteHistory::size() const {
    if (!ready_) return 0;
    std::int64_t count = 0;
    if (sql::queryInt(store_.connection(), ("SELECT count(*) FROM " + tables_.records).c_str(), count) != SQLITE_OK) return 0;
    return static_cast<std::size_t>(count);
}

void SqliteHistory::forget() {
    if (!ready_) {
        logLine("history: there is no history this session to erase");
        return;
    }
    store_.write([sql = "DELETE FROM " + tables_.records](sqlite3* db) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    });
    logLine("history: every record of " + tables_.records + " is erased");
}

}  // namespace eng
