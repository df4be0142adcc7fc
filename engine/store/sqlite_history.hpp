#pragma once
// The answer history in the preferences file: its own table "answers" next to
// the preferences, written through the store's connection.
//
// The table carries its own layout version in "answers_schema", so the
// preferences layout (and the version older builds check) stays as it was: an
// older build opens a file with a history and simply does not see it. A file
// without the table gains it on open; a table of a newer layout than this
// build knows is left untouched and nothing is recorded this session.
//
// One answer is one INSERT plus the trim of the oldest answer past the cap,
// written through the store (SqlitePrefs::write), so it lands in the same
// transaction as the preferences written in the same frame. Reads see what
// is committed: an answer of this frame shows from the frame's end on.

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
    static constexpr int kSchemaVersion = 2;  // 2: each answer's mode

    // The first child's answers (and those of a store from before there were
    // children) are in "answers"; another child's in childTable(id), a table
    // of the same columns made the first time it is opened.
    static constexpr const char* kTable = "answers";
    static std::string childTable(int child);

    // `check` tells the answers the game writes from rows it never would.
    explicit SqliteHistory(SqlitePrefs& store, std::size_t cap = kCap, RecordCheck check = nullptr,
                           std::string table = kTable);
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
    std::size_t cap_;
    RecordCheck check_;
    std::string table_;
    bool ready_ = false;
    std::shared_ptr<Statements> statements_;
};

}  // namespace eng
