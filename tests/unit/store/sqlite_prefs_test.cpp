// The preferences store: typed values in both stores, the SQLite file's
// persistence, damaged files moved aside, failed writes, where the file lives.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>

#include "data_dir.hpp"
#include "eng/log.hpp"
#include "eng/prefs.hpp"
#include "sqlite_prefs.hpp"
#include "support/store_files.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using eng::PrefValue;
using Values = std::map<std::string, PrefValue>;

using namespace testing_support;  // the store file's helpers and TempDir

// ---------------------------------------------------------------------------
// Typed values, the same for the memory store and the SQLite store.

struct Write {
    std::string key;
    PrefValue value;
};

struct ValueCase {
    const char* name;
    std::vector<Write> writes;
    Values expected;  // exactly what the store holds afterwards
};

const std::vector<ValueCase>& valueCases() {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    static const std::vector<ValueCase> cases = {
        {"integer and text keep their type",
         {{"tezina", 2}, {"jezik", std::string("local_de")}},
         {{"tezina", 2}, {"jezik", std::string("local_de")}}},
        {"digits written as text stay text",
         {{"n", std::string("123")}},
         {{"n", std::string("123")}}},
        {"overwrite replaces the value", {{"nivo1", 4}, {"nivo1", 5}}, {{"nivo1", 5}}},
        {"overwrite with the other type",
         {{"a", 7}, {"a", std::string("x")}, {"b", std::string("y")}, {"b", 8}},
         {{"a", std::string("x")}, {"b", 8}}},
        {"integer extremes and zero", {{"lo", kMin}, {"hi", kMax}, {"zero", 0}},
         {{"lo", kMin}, {"hi", kMax}, {"zero", 0}}},
        {"empty text is a present value", {{"e", std::string()}}, {{"e", std::string()}}},
        {"keys are case-sensitive", {{"Tezina", 1}, {"tezina", 3}}, {{"Tezina", 1}, {"tezina", 3}}},
        {"quotes, SQL and non-Latin text are plain data",
         {{"it's", std::string("'); DROP TABLE prefs; --")},
          {"jezik", std::string("عربى 中文 Ђ")}},
         {{"it's", std::string("'); DROP TABLE prefs; --")},
          {"jezik", std::string("عربى 中文 Ђ")}}},
    };
    return cases;
}

void writeAll(eng::Prefs& prefs, const std::vector<Write>& writes) {
    for (const auto& w : writes) {
        if (auto* i = std::get_if<std::int32_t>(&w.value)) {
            prefs.setInt(w.key, *i);
        } else {
            prefs.setString(w.key, std::get<std::string>(w.value));
        }
    }
}

void expectHolds(const eng::Prefs& prefs, const Values& expected) {
    EXPECT_EQ(prefs.all(), expected);
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(prefs.hasKey(key));
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            EXPECT_EQ(prefs.findInt(key), *i);
            EXPECT_EQ(prefs.findString(key), std::nullopt);  // the other type reads as missing
            EXPECT_EQ(prefs.getString(key, "fallback"), "fallback");
        } else {
            EXPECT_EQ(prefs.findString(key), std::get<std::string>(value));
            EXPECT_EQ(prefs.findInt(key), std::nullopt);
            EXPECT_EQ(prefs.getInt(key, -1), -1);
        }
    }
}

struct MemoryStore {
    static std::unique_ptr<eng::Prefs> make(const fs::path&) {
        return std::make_unique<eng::MemoryPrefs>();
    }
};
struct SqliteStore {
    static std::unique_ptr<eng::Prefs> make(const fs::path& dir) {
        return std::make_unique<eng::SqlitePrefs>(dir / "prefs.sqlite");
    }
};

template <class Store>
class PrefsTypedValues : public ::testing::Test {
protected:
    TempDir dir_;
};
using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsTypedValues, Stores);

TYPED_TEST(PrefsTypedValues, WritesReadBackWithTheirType) {
    for (const auto& c : valueCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto prefs = TypeParam::make(dir.path());
        writeAll(*prefs, c.writes);
        expectHolds(*prefs, c.expected);
    }
}

TYPED_TEST(PrefsTypedValues, MissingKeysReadAsDefaults) {
    auto prefs = TypeParam::make(this->dir_.path());
    prefs->setInt("zero", 0);
    EXPECT_FALSE(prefs->hasKey("prvi"));
    EXPECT_EQ(prefs->findInt("prvi"), std::nullopt);
    EXPECT_EQ(prefs->getInt("prvi"), 0);
    EXPECT_EQ(prefs->getInt("prvi", 7), 7);
    EXPECT_EQ(prefs->getString("jezik"), "");
    EXPECT_EQ(prefs->getString("jezik", "local_en"), "local_en");
    // A stored 0 is present, unlike a missing key.
    EXPECT_TRUE(prefs->hasKey("zero"));
    EXPECT_EQ(prefs->getInt("zero", 7), 0);
}

// Only a removed child's keys are ever erased; the store then has them no more.
TYPED_TEST(PrefsTypedValues, AnErasedKeyIsMissing) {
    auto prefs = TypeParam::make(this->dir_.path());
    prefs->setInt("child2.nivo1", 4);
    prefs->setString("children.2.name", "Ana");
    prefs->erase("child2.nivo1");
    prefs->erase("children.2.name");
    prefs->erase("never.written");
    EXPECT_FALSE(prefs->hasKey("child2.nivo1"));
    EXPECT_FALSE(prefs->hasKey("children.2.name"));
    EXPECT_TRUE(prefs->all().empty());
    prefs->setInt("child2.nivo1", 1);  // and can be written again
    EXPECT_EQ(prefs->getInt("child2.nivo1"), 1);
}

// ---------------------------------------------------------------------------
// The SQLite file.

class SqlitePrefsFile : public ::testing::Test {
protected:
    void SetUp() override { eng::takeLogLines(); }
    fs::path file() const { return dir_.path() / "prefs.sqlite"; }

    TempDir dir_;
};

TEST_F(SqlitePrefsFile, ValuesPersistAcrossReopen) {
    for (const auto& c : valueCases()) {
        SCOPED_TRACE(c.name);
        fs::remove(file());
        {
            eng::SqlitePrefs prefs(file());
            ASSERT_TRUE(prefs.isOpen());
            writeAll(prefs, c.writes);
        }
        eng::SqlitePrefs reopened(file());
        expectHolds(reopened, c.expected);
    }
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{});
    EXPECT_TRUE(movedAside(dir_.path()).empty());
}

TEST_F(SqlitePrefsFile, AnErasedKeyLeavesTheFileWithTheRestOfItsStep) {
    {
        eng::SqlitePrefs prefs(file());
        prefs.setInt("child3.nivo1", 7);
        prefs.setInt("nivo1", 2);
        eng::PrefsWriteGroup step(prefs);
        prefs.erase("child3.nivo1");
        prefs.setString("children.list", "1");
    }
    eng::SqlitePrefs reopened(file());
    expectHolds(reopened, {{"nivo1", 2}, {"children.list", std::string("1")}});
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{});
}

TEST_F(SqlitePrefsFile, FlushCheckpointsTheLogIntoTheFile) {
    eng::SqlitePrefs prefs(file());
    prefs.setString("jezik", "local_fr");
    prefs.setInt("tezina", 3);
    const fs::path wal = file().string() + "-wal";
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);

    prefs.flush();
    EXPECT_EQ(fs::file_size(wal), 0u);

    // The main file alone now holds the values: a copy without the log reads them.
    const fs::path copy = dir_.path() / "copy.sqlite";
    fs::copy_file(file(), copy);
    eng::SqlitePrefs fromCopy(copy);
    expectHolds(fromCopy, {{"jezik", std::string("local_fr")}, {"tezina", 3}});
}

TEST_F(SqlitePrefsFile, WriteSurvivesACrashRightAfterIt) {
    // What a crash right after the writes leaves behind is what is on disk at
    // that moment: the store's files copied while it is still open, with no
    // flush and no destructor run. (A forked child killed mid-run would show
    // the same, but not every platform the store is built for can fork.)
    const fs::path crashed = dir_.path() / "crashed";
    fs::create_directory(crashed);
    {
        eng::SqlitePrefs prefs(file());
        prefs.setInt("omogucen1", 6);
        prefs.setString("jezik", "local_sv");
        for (const char* suffix : {"", "-wal", "-journal"}) {
            const fs::path f = file().string() + suffix;
            if (fs::exists(f)) fs::copy_file(f, crashed / (file().filename().string() + suffix));
        }
    }
    eng::SqlitePrefs reopened(crashed / file().filename());
    expectHolds(reopened, {{"omogucen1", 6}, {"jezik", std::string("local_sv")}});
}

TEST_F(SqlitePrefsFile, EmptyFileBecomesAFreshStore) {
    writeBytes(file(), "");
    {
        eng::SqlitePrefs prefs(file());
        ASSERT_TRUE(prefs.isOpen());
        prefs.setInt("prvi", 1);
    }
    eng::SqlitePrefs reopened(file());
    expectHolds(reopened, {{"prvi", 1}});
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{});
    EXPECT_TRUE(movedAside(dir_.path()).empty());
}

// A real store with enough values to fill several pages, as bytes.
std::string storeBytes(const fs::path& dir) {
    const fs::path f = dir / "source.sqlite";
    {
        eng::SqlitePrefs prefs(f);
        for (int i = 0; i < 300; ++i) {
            const char letter = static_cast<char>('a' + i % 26);
            prefs.setString("key" + std::to_string(i), std::string(100, letter));
        }
        prefs.flush();
    }
    return readBytes(f);
}

struct InvalidCase {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& dir)> make;
    const char* reason;  // part of the log line
};

TEST_F(SqlitePrefsFile, InvalidFileIsMovedAsideAndAFreshStoreStarts) {
    const std::vector<InvalidCase> cases = {
        {"garbage bytes",
         [](const fs::path& f, const fs::path&) {
             std::string junk;
             for (int i = 0; i < 300; ++i) junk += "not a store at all ";
             writeBytes(f, junk);
             writeBytes(f.string() + "-wal", "stale journal bytes");
         },
         "not a database"},
        {"store cut short",
         [](const fs::path& f, const fs::path& dir) {
             const std::string whole = storeBytes(dir);
             ASSERT_GT(whole.size(), 16384u);
             writeBytes(f, whole.substr(0, whole.size() / 2));
         },
         "damaged"},
        {"store cut inside its header",
         [](const fs::path& f, const fs::path& dir) {
             writeBytes(f, storeBytes(dir).substr(0, 60));
         },
         "too short"},
        {"empty file beside a leftover journal",
         [](const fs::path& f, const fs::path&) {
             writeBytes(f, "");
             writeBytes(f.string() + "-wal", std::string(4096, 'w'));
         },
         "is not"},
        {"database of another program",
         [](const fs::path& f, const fs::path&) {
             rawExec(f, "CREATE TABLE scores (name TEXT, points INTEGER)");
             rawExec(f, "PRAGMA journal_mode = WAL; INSERT INTO scores VALUES ('a', 1)", true);
             ASSERT_GT(fs::file_size(f.string() + "-wal"), 0u);
         },
         "another program"},
        {"store of an unknown layout version",
         [](const fs::path& f, const fs::path&) {
             { eng::SqlitePrefs prefs(f); prefs.setInt("tezina", 2); }
             rawExec(f, "PRAGMA user_version = 99");
         },
         "unknown schema version 99"},
        {"store without its table",
         [](const fs::path& f, const fs::path&) {
             { eng::SqlitePrefs prefs(f); prefs.setInt("tezina", 2); }
             rawExec(f, "DROP TABLE prefs; CREATE TABLE other (x)");
         },
         "prefs table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path f = dir.path() / "prefs.sqlite";
        c.make(f, dir.path());
        fs::remove(dir.path() / "source.sqlite");
        const std::string original = readBytes(f);
        const bool hadWal = fs::exists(f.string() + "-wal");
        const std::string originalWal = hadWal ? readBytes(f.string() + "-wal") : "";
        eng::takeLogLines();

        {
            eng::SqlitePrefs prefs(f);
            ASSERT_TRUE(prefs.isOpen());
            EXPECT_EQ(prefs.all(), Values{});
            prefs.setInt("prvi", 1);
        }

        const auto lines = eng::takeLogLines();
        EXPECT_TRUE(anyLineHas(lines, {f.string(), c.reason, "moved it to"}))
            << ::testing::PrintToString(lines);
        const auto moved = movedAside(dir.path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readBytes(moved[0]), original);
        if (hadWal) {
            EXPECT_EQ(readBytes(moved[0].string() + "-wal"), originalWal);
        }

        // The fresh store at the original path keeps what is written to it.
        eng::SqlitePrefs reopened(f);
        expectHolds(reopened, {{"prvi", 1}});
        EXPECT_EQ(movedAside(dir.path()).size(), 1u);
    }
}

TEST_F(SqlitePrefsFile, UnknownStoredValuesAreIgnoredAndKept) {
    { eng::SqlitePrefs prefs(file()); prefs.setInt("tezina", 2); }
    rawExec(file(),
            "INSERT INTO prefs VALUES ('real', 1.5), ('blob', x'00ff'), ('big', 4294967296)");
    eng::takeLogLines();

    {
        eng::SqlitePrefs prefs(file());
        expectHolds(prefs, {{"tezina", 2}});
        const auto lines = eng::takeLogLines();
        for (const char* key : {"\"real\"", "\"blob\"", "\"big\""}) {
            EXPECT_TRUE(anyLineHas(lines, {key, file().string()})) << key;
        }
    }
    // Nothing was removed from the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 4);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_TRUE(movedAside(dir_.path()).empty());
}

// Another connection holds the write lock, as a second copy of the game would.
TEST_F(SqlitePrefsFile, FailedWriteIsLoggedKeptAndSavedLater) {
    eng::SqlitePrefs prefs(file());
    prefs.setInt("tezina", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    eng::takeLogLines();

    prefs.setInt("omogucen1", 9);
    prefs.setString("jezik", "local_pl");
    const auto lines = eng::takeLogLines();
    EXPECT_TRUE(anyLineHas(lines, {"\"omogucen1\"", file().string(), "could not save"}));
    EXPECT_TRUE(anyLineHas(lines, {"\"jezik\"", file().string(), "could not save"}));
    // The session goes on with the new values.
    expectHolds(prefs, {{"tezina", 1}, {"omogucen1", 9}, {"jezik", std::string("local_pl")}});

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // The next write that gets through takes the waiting values along.
    prefs.setInt("nivo1", 2);
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{});
    eng::SqlitePrefs reopened(file());
    expectHolds(reopened, {{"tezina", 1},
                           {"omogucen1", 9},
                           {"jezik", std::string("local_pl")},
                           {"nivo1", 2}});
}

TEST_F(SqlitePrefsFile, FlushSavesValuesThatFailedBefore) {
    eng::SqlitePrefs prefs(file());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs.setString("jezik", "local_ko");
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    prefs.flush();
    eng::SqlitePrefs reopened(file());
    expectHolds(reopened, {{"jezik", std::string("local_ko")}});
}

TEST_F(SqlitePrefsFile, UnusablePathKeepsPreferencesInMemory) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;  // returns the store path
    };
    const std::vector<Case> cases = {
        {"folder is a plain file",
         [](const fs::path& dir) {
             writeBytes(dir / "data", "a file where the folder should be");
             return dir / "data" / "prefs.sqlite";
         }},
        {"missing folder", [](const fs::path& dir) { return dir / "gone" / "prefs.sqlite"; }},
        {"store path is a folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "prefs.sqlite");
             writeBytes(dir / "prefs.sqlite" / "keep", "x");
             return dir / "prefs.sqlite";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path f = c.make(dir.path());
        eng::takeLogLines();

        auto prefs = eng::openPrefs(f);
        ASSERT_NE(prefs, nullptr);
        EXPECT_NE(dynamic_cast<eng::MemoryPrefs*>(prefs.get()), nullptr);
        EXPECT_TRUE(anyLineHas(eng::takeLogLines(), {"could not open", f.string()}));
        prefs->setInt("tezina", 2);
        EXPECT_EQ(prefs->getInt("tezina"), 2);

        // Nothing that was there is moved or removed.
        EXPECT_TRUE(movedAside(dir.path()).empty());
        if (fs::exists(dir.path() / "data")) {
            EXPECT_TRUE(fs::is_regular_file(dir.path() / "data"));
        }
        if (fs::is_directory(f)) {
            EXPECT_EQ(readBytes(f / "keep"), "x");
        }
    }
}

TEST_F(SqlitePrefsFile, OpenPrefsGivesTheFileStoreWhenItOpens) {
    auto prefs = eng::openPrefs(file());
    ASSERT_NE(dynamic_cast<eng::SqlitePrefs*>(prefs.get()), nullptr);
    prefs->setInt("zvuk", 1);
    prefs.reset();
    EXPECT_EQ(eng::openPrefs(file())->getInt("zvuk"), 1);
}

// ---------------------------------------------------------------------------
// Where the file lives.

// Sets or clears environment variables for one scope and restores them after.
class EnvScope {
public:
    explicit EnvScope(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            saved_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~EnvScope() {
        for (const auto& [n, v] : saved_) set(n.c_str(), v);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(ResolvePrefsPath, FirstGivenFolderWinsAndIsCreated) {
    using Opt = std::optional<std::string>;
    struct Case {
        const char* name;
        Opt commandLine, dataDir, xdg, home;
        std::string expectedFolder;  // relative to the test folder
    };
    // "@" stands for the test folder.
    const std::vector<Case> cases = {
        {"command line before all", "@/cli/x", "@/env", "@/xdg", "@/home", "cli/x"},
        {"SUM_SIEGE_DATA_DIR next", {}, "@/env/a", "@/xdg", "@/home", "env/a"},
        {"then XDG_DATA_HOME", {}, {}, "@/xdg", "@/home", "xdg/sum-siege"},
        {"then HOME", {}, {}, {}, "@/home", "home/.local/share/sum-siege"},
        {"empty command line value does not count", "", "@/env", "@/xdg", "@/home", "env"},
        {"empty SUM_SIEGE_DATA_DIR does not count", {}, "", "@/xdg", "@/home", "xdg/sum-siege"},
        {"empty XDG_DATA_HOME does not count", {}, {}, "", "@/home", "home/.local/share/sum-siege"},
        {"relative XDG_DATA_HOME does not count", {}, {}, "rel/xdg", "@/home",
         "home/.local/share/sum-siege"},
    };
    EnvScope restore({"SUM_SIEGE_DATA_DIR", "XDG_DATA_HOME", "HOME"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto expand = [&](const Opt& v) -> Opt {
            if (!v || v->empty() || (*v)[0] != '@') return v;
            return dir.path().string() + v->substr(1);
        };
        EnvScope::set("SUM_SIEGE_DATA_DIR", expand(c.dataDir));
        EnvScope::set("XDG_DATA_HOME", expand(c.xdg));
        EnvScope::set("HOME", expand(c.home));
        const Opt cli = expand(c.commandLine);

        const fs::path got =
            eng::resolvePrefsPath(cli ? std::optional<fs::path>(*cli) : std::nullopt);
        const fs::path folder = dir.path() / c.expectedFolder;
        EXPECT_EQ(got, folder / "prefs.sqlite");
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// One step's writes as one transaction.

namespace {

class SqlitePrefsGroups : public ::testing::Test {
protected:
    void SetUp() override { eng::takeLogLines(); }
    fs::path file() const { return dir_.path() / "prefs.sqlite"; }
    TempDir dir_;
};

// Rows in another table of the same file, as the answer history keeps them.
int countRows(const fs::path& file, const char* table) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &stmt,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

eng::SqlitePrefs::SqlStep insertRow(int value) {
    return [value](sqlite3* db) {
        return sqlite3_exec(db, ("INSERT INTO answers VALUES (" + std::to_string(value) + ")").c_str(),
                            nullptr, nullptr, nullptr);
    };
}

void makeAnswersTable(eng::SqlitePrefs& prefs) {
    ASSERT_NE(prefs.connection(), nullptr);
    ASSERT_EQ(sqlite3_exec(prefs.connection(), "CREATE TABLE IF NOT EXISTS answers (v INTEGER)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
}

}  // namespace

TEST_F(SqlitePrefsGroups, AKillInsideAStepKeepsNoneOfItAndAfterItAll) {
    struct Case {
        const char* name;
        int endsBeforeKill;  // how many of the two nested brackets end before the kill
        Values expected;
        int rows;
    };
    const std::vector<Case> cases = {
        {"killed inside the step", 0, {{"before", 1}}, 0},
        {"killed after an inner bracket only", 1, {{"before", 1}}, 0},
        {"killed after the step", 2,
         {{"before", 1}, {"prvi", 1}, {"tezina", 1}, {"jezik", std::string("local_de")}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file());
        fs::remove(file().string() + "-wal");
        fs::remove(file().string() + "-shm");
        {
            eng::SqlitePrefs prefs(file());
            makeAnswersTable(prefs);
            prefs.setInt("before", 1);
        }
        // The kill: the store's files as they are on disk at that moment,
        // copied while it is still open (no flush, no destructor on the copy).
        const fs::path crashed = dir_.path() / "crashed";
        fs::remove_all(crashed);
        fs::create_directory(crashed);
        {
            eng::SqlitePrefs prefs(file());
            prefs.beginWrites();
            prefs.setInt("prvi", 1);
            prefs.beginWrites();
            prefs.setInt("tezina", 1);
            prefs.write(insertRow(7));
            prefs.setString("jezik", "local_de");
            prefs.flush();  // waits for the end of the step
            for (int i = 0; i < c.endsBeforeKill; ++i) prefs.endWrites();
            for (const char* suffix : {"", "-wal", "-journal"}) {
                const fs::path f = file().string() + suffix;
                if (fs::exists(f)) fs::copy_file(f, crashed / (file().filename().string() + suffix));
            }
            for (int i = c.endsBeforeKill; i < 2; ++i) prefs.endWrites();
        }
        const fs::path copy = crashed / file().filename();
        {
            eng::SqlitePrefs reopened(copy);
            expectHolds(reopened, c.expected);
        }
        EXPECT_EQ(countRows(copy, "answers"), c.rows);
    }
}

TEST_F(SqlitePrefsGroups, FlushInsideAStepCheckpointsAtItsEnd) {
    eng::SqlitePrefs prefs(file());
    prefs.setInt("tezina", 2);
    const fs::path wal = file().string() + "-wal";
    prefs.beginWrites();
    prefs.setString("jezik", "local_fr");
    prefs.flush();
    EXPECT_TRUE(prefs.hasPendingWrites());
    prefs.endWrites();
    EXPECT_FALSE(prefs.hasPendingWrites());
    EXPECT_EQ(fs::file_size(wal), 0u);
    const fs::path copy = dir_.path() / "copy.sqlite";
    fs::copy_file(file(), copy);
    eng::SqlitePrefs fromCopy(copy);
    expectHolds(fromCopy, {{"tezina", 2}, {"jezik", std::string("local_fr")}});
}

TEST_F(SqlitePrefsGroups, AFailedStepIsKeptWholeAndCommittedWithTheNext) {
    eng::SqlitePrefs prefs(file());
    makeAnswersTable(prefs);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs.beginWrites();
    prefs.setInt("omogucen1", 3);
    prefs.write(insertRow(1));
    prefs.setInt("zvezdica12", 3);
    prefs.endWrites();
    const auto lines = eng::takeLogLines();
    EXPECT_TRUE(anyLineHas(lines, {"could not save", "\"omogucen1\"", "\"zvezdica12\"", file().string()}))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(prefs.hasPendingWrites());
    expectHolds(prefs, {{"omogucen1", 3}, {"zvezdica12", 3}});

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The row was rolled back with the keys and goes in once with the next step.
    prefs.beginWrites();
    prefs.setInt("nivo1", 3);
    prefs.endWrites();
    EXPECT_FALSE(prefs.hasPendingWrites());
    EXPECT_EQ(countRows(file(), "answers"), 1);
    eng::SqlitePrefs reopened(file());
    expectHolds(reopened, {{"omogucen1", 3}, {"zvezdica12", 3}, {"nivo1", 3}});
}

TEST_F(SqlitePrefsGroups, AFaultyTableWriteIsDroppedAndTheKeysStillLand) {
    eng::SqlitePrefs prefs(file());
    prefs.beginWrites();
    prefs.setInt("tezina", 3);
    prefs.write([](sqlite3* db) {
        return sqlite3_exec(db, "INSERT INTO no_such_table VALUES (1)", nullptr, nullptr, nullptr);
    });
    prefs.endWrites();
    EXPECT_TRUE(anyLineHas(eng::takeLogLines(), {"failed", "no_such_table", "dropped"}));
    EXPECT_FALSE(prefs.hasPendingWrites());
    eng::SqlitePrefs reopened(file());
    expectHolds(reopened, {{"tezina", 3}});
}
