#pragma once
// The preferences store kept in one SQLite file.
//
// Every write is committed at once, so a value survives a crash right after it
// is set. Reads come from an in-memory mirror; a write that cannot reach the
// file (locked, read-only, disk full) is logged, stays in the mirror for the
// rest of the session and is tried again with the next write or flush.
//
// A file that is not a valid store is never deleted: it is moved aside as
// "<name>.corrupt-YYYYMMDD-HHMMSS" (with its -wal, -shm and -journal files)
// and a fresh store takes its place. When no file can be used at all the store
// keeps everything in memory for the session.

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "eng/prefs.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefs final : public Prefs {
public:
    explicit SqlitePrefs(std::filesystem::path file);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::optional<std::int32_t> findInt(std::string_view key) const override;
    std::optional<std::string> findString(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    // Writes any value that could not be saved before, then checkpoints the
    // write-ahead log into the main file.
    void flush() override;
    std::map<std::string, PrefValue> all() const override;

    // Whether a file is behind the store (false: memory only for this session).
    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    // The open connection (null when memory only), for the answer history
    // that lives in the same file.
    sqlite3* connection() const { return db_.get(); }

private:
    struct DbClose {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalize {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbClose>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

    enum class Opened { Ok, NotAStore, Unusable };
    Opened open(std::string& reason);
    Opened prepareAndLoad(std::string& reason);
    void close();
    bool save(std::string_view key, std::string& reason);
    void store(std::string_view key);
    void retryUnsaved();

    std::filesystem::path file_;
    MemoryPrefs mirror_;
    std::set<std::string, std::less<>> unsaved_;
    // Declared before the statements so that they are finalized first.
    Db db_;
    Stmt upsert_;
};

}  // namespace eng
