#pragma once
// A history of records in the preferences file: tables of their own next to
// the preferences, written through the store's connection. The game names
// the tables and the records' columns (RecordLayout); this store keeps the
// rows in order and never reads meaning into them.
//
// The records carry their layout version in a table of its own (Tables::
// version), so the preferences layout (and the version older builds check)
// stays as it was: an older build opens a file with a history and simply
// does not see it. A file without the tables gains them on open; a history
// of a newer layout than the one handed over is left untouched and nothing
// is recorded this session. A layout that added fields adds their columns to
// the home table (0 in the rows from before), in one transaction with the
// new version.
//
// One record is one INSERT plus the trim of the oldest record past the cap,
// written through the store (SqlitePrefs::write), so it lands in the same
// transaction as the preferences written in the same frame. Reads see what
// is committed: a record of this frame shows from the frame's end on.

#include <memory>
#include <string>

#include "eng/record_store.hpp"
#include "sqlite_prefs.hpp"
#include "sqlite_support.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteHistory final : public RecordStore {
public:
    // Where the records live. The home table is laid out with the version
    // table and moves with the layout; another table of the same file
    // (`records` naming it) is made with the columns of the layout of its
    // day the first time it is opened. Names are of letters, digits and "_".
    struct Tables {
        std::string records;
        std::string home;
        std::string version;
    };

    SqliteHistory(SqlitePrefs& store, RecordLayout layout, Tables tables, std::size_t cap = kCap);
    ~SqliteHistory() override;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    void record(const Record& r) override;
    std::vector<Record> all() const override;
    std::size_t size() const override;
    void forget() override;
    bool available() const override { return ready_; }

private:
    using Stmt = sql::Stmt;

    bool migrate(std::string& reason);
    bool prepare(std::string& reason);
    bool ensureTable(std::string& reason);

    // Prepared once; the store's pending writes share them, so a write still
    // waiting for its commit keeps them alive.
    struct Statements {
        Stmt insert, trim;
    };

    SqlitePrefs& store_;
    RecordLayout layout_;
    Tables tables_;
    std::size_t cap_;
    bool ready_ = false;
    std::shared_ptr<Statements> statements_;
};

}  // namespace eng
