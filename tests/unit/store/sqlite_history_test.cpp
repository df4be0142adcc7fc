// The answer history in the preferences file: answers kept across runs in
// order, the cap, a store from before the history gaining its table, a
// history of a newer layout left alone, and erasing only the answers.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "eng/log.hpp"
#include "sqlite_history.hpp"
#include "sqlite_prefs.hpp"
#include "state/answers.hpp"
#include "support/answer_tables.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class HistoryFile : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::takeLogLines();
    }
    void TearDown() override { eng::setLogToStderr(true); }
    void raw(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    std::int64_t rawInt(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* s = nullptr;
        std::int64_t v = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            v = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return v;
    }
    testing_support::TempDir dir{"history"};
    fs::path file = dir / "prefs.sqlite";
};

eng::Record answer(int n) {
    state::AnswerRecord a;
    a.atMs = 1'798'020'000'000 + n * 1000;
    a.utcOffsetMinutes = 60;
    a.op = 1 + n % 4;
    a.x = n;
    a.y = n + 1;
    a.shown[0] = n + 2;
    a.shown[1] = n + 3;
    a.shown[2] = n + 4;
    a.chosen = n % 3;
    a.right = n % 2 == 0;
    a.timeMs = 700 + n;
    a.level = 1 + n % 30;
    a.difficulty = 1 + n % 3;
    a.mode = n % 3 == 1 ? state::AnswerMode::Practice : state::AnswerMode::Level;
    return state::toRecord(a);
}

TEST_F(HistoryFile, AnswersSurviveARestartInTheOrderGiven) {
    {
        eng::SqlitePrefs prefs(file);
        eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
        ASSERT_TRUE(history.available());
        for (int n = 0; n < 6; ++n) history.record(answer(n));
    }
    eng::SqlitePrefs prefs(file);
    eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
    const auto all = history.all();
    ASSERT_EQ(all.size(), 6u);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(all[static_cast<std::size_t>(n)], answer(n)) << n;
    EXPECT_EQ(history.size(), 6u);
}

TEST_F(HistoryFile, TheCapKeepsTheNewestAnswers) {
    {
        eng::SqlitePrefs prefs(file);
        eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables(), 5);
        for (int n = 0; n < 12; ++n) history.record(answer(n));
        EXPECT_EQ(history.size(), 5u);
    }
    eng::SqlitePrefs prefs(file);
    eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables(), 5);
    history.record(answer(12));
    const auto all = history.all();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front(), answer(8));
    EXPECT_EQ(all.back(), answer(12));
}

TEST(MemoryHistoryCap, KeepsTheNewestAnswers) {
    eng::MemoryRecords history(3);
    for (int n = 0; n < 7; ++n) history.record(answer(n));
    const auto all = history.all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.front(), answer(4));
    EXPECT_EQ(all.back(), answer(6));
    history.forget();
    EXPECT_EQ(history.size(), 0u);
}

TEST_F(HistoryFile, AStoreFromBeforeTheHistoryGainsItAndKeepsItsPreferences) {
    {
        eng::SqlitePrefs prefs(file);
        prefs.setInt("zvezdica11", 3);
        prefs.setString("jezik", "local_de");
    }
    raw("DROP TABLE IF EXISTS answers; DROP TABLE IF EXISTS answers_schema;");
    ASSERT_EQ(rawInt("SELECT count(*) FROM sqlite_master WHERE name = 'answers'"), 0);
    {
        eng::SqlitePrefs prefs(file);
        eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
        EXPECT_TRUE(history.available());
        history.record(answer(1));
        EXPECT_EQ(prefs.getInt("zvezdica11"), 3);
        EXPECT_EQ(prefs.getString("jezik"), "local_de");
    }
    EXPECT_EQ(rawInt("SELECT count(*) FROM answers"), 1);
    EXPECT_EQ(rawInt("SELECT version FROM answers_schema"), 2);
    // The preferences layout, which older builds check, is unchanged.
    EXPECT_EQ(rawInt("PRAGMA user_version"), 1);
    EXPECT_EQ(rawInt("SELECT count(*) FROM prefs"), 2);
}

// Every build since the history reads these tables by their names and
// columns; the text SQLite keeps of them is the same as ever.
TEST_F(HistoryFile, TheTablesAreLaidOutAsEveryEarlierBuildLaidThemOut) {
    {
        eng::SqlitePrefs prefs(file);
        eng::SqliteHistory first(prefs, state::answerLayout(), testing_support::answerTables());
        eng::SqliteHistory second(prefs, state::answerLayout(), testing_support::answerTables(2, false));
        ASSERT_TRUE(first.available() && second.available());
    }
    const std::string columns =
        " id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, utc_offset INTEGER NOT NULL, op INTEGER NOT NULL,"
        " x INTEGER NOT NULL, y INTEGER NOT NULL, shown1 INTEGER NOT NULL, shown2 INTEGER NOT NULL,"
        " shown3 INTEGER NOT NULL, chosen INTEGER NOT NULL, correct INTEGER NOT NULL, time_ms INTEGER NOT NULL,"
        " level INTEGER NOT NULL, difficulty INTEGER NOT NULL, mode INTEGER NOT NULL DEFAULT 0)";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE name != 'prefs' ORDER BY name", -1, &s,
                                 nullptr),
              SQLITE_OK);
    std::vector<std::pair<std::string, std::string>> tables;
    while (sqlite3_step(s) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    EXPECT_EQ(tables, (std::vector<std::pair<std::string, std::string>>{
                          {"answers", "CREATE TABLE answers (" + columns},
                          {"answers_schema", "CREATE TABLE answers_schema (version INTEGER NOT NULL)"},
                          {"child2_answers", "CREATE TABLE child2_answers (" + columns}}));
}

// A name that is not a plain word never reaches a statement.
TEST_F(HistoryFile, ATableNameThatIsNotAPlainWordKeepsNothingAndChangesNothing) {
    eng::SqlitePrefs prefs(file);
    eng::SqliteHistory history(prefs, state::answerLayout(), {"answers; DROP TABLE prefs", "answers", "answers_schema"});
    EXPECT_FALSE(history.available());
    history.record(answer(1));
    EXPECT_EQ(history.size(), 0u);
    const auto log = eng::takeLogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("is not a plain word"), std::string::npos) << log.back();
    EXPECT_EQ(rawInt("SELECT count(*) FROM sqlite_master WHERE name LIKE 'answers%'"), 0);
}

TEST_F(HistoryFile, AHistoryOfTheFirstLayoutGainsTheModeWithItsAnswersAsLevels) {
    {
        eng::SqlitePrefs prefs(file);
    }
    raw("DROP TABLE IF EXISTS answers; DROP TABLE IF EXISTS answers_schema;"
        "CREATE TABLE answers (id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, utc_offset INTEGER NOT NULL,"
        " op INTEGER NOT NULL, x INTEGER NOT NULL, y INTEGER NOT NULL, shown1 INTEGER NOT NULL,"
        " shown2 INTEGER NOT NULL, shown3 INTEGER NOT NULL, chosen INTEGER NOT NULL, correct INTEGER NOT NULL,"
        " time_ms INTEGER NOT NULL, level INTEGER NOT NULL, difficulty INTEGER NOT NULL);"
        "CREATE TABLE answers_schema (version INTEGER NOT NULL); INSERT INTO answers_schema VALUES (1);"
        "INSERT INTO answers (at_ms, utc_offset, op, x, y, shown1, shown2, shown3, chosen, correct, time_ms, level,"
        " difficulty) VALUES (1798020000000, 60, 3, 7, 8, 56, 54, 63, 0, 1, 1800, 11, 2);");
    eng::takeLogLines();
    {
        eng::SqlitePrefs prefs(file);
        eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
        ASSERT_TRUE(history.available());
        history.record(answer(1));
        const auto all = history.all();
        ASSERT_EQ(all.size(), 2u);
        const state::AnswerRecord old = state::fromRecord(all[0]);
        EXPECT_EQ(old.mode, state::AnswerMode::Level);
        EXPECT_EQ(old.x * old.y, 56);
        EXPECT_EQ(old.difficulty, 2);
        EXPECT_EQ(all[1], answer(1));
    }
    const auto log = eng::takeLogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("gained mode (layout 2)"), std::string::npos) << log[0];
    EXPECT_EQ(rawInt("SELECT version FROM answers_schema"), 2);
    EXPECT_EQ(rawInt("SELECT count(*) FROM answers WHERE mode = 1"), 1);
}

TEST_F(HistoryFile, AHistoryOfANewerLayoutIsLeftAloneAndThePreferencesStillWork) {
    {
        eng::SqlitePrefs prefs(file);
        eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
        history.record(answer(1));
    }
    raw("UPDATE answers_schema SET version = 7;");
    eng::takeLogLines();
    {
        eng::SqlitePrefs prefs(file);
        eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
        EXPECT_FALSE(history.available());
        history.record(answer(2));
        history.forget();
        EXPECT_TRUE(history.all().empty());
        prefs.setInt("nivo1", 4);
        EXPECT_EQ(prefs.getInt("nivo1"), 4);
    }
    bool told = false;
    for (const auto& l : eng::takeLogLines()) told = told || l.find("newer version") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(rawInt("SELECT count(*) FROM answers"), 1);
    EXPECT_EQ(rawInt("SELECT version FROM answers_schema"), 7);
}

TEST_F(HistoryFile, ForgettingErasesOnlyTheAnswers) {
    eng::SqlitePrefs prefs(file);
    prefs.setInt("omogucen1", 12);
    eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
    for (int n = 0; n < 4; ++n) history.record(answer(n));
    history.forget();
    EXPECT_EQ(history.size(), 0u);
    EXPECT_EQ(prefs.getInt("omogucen1"), 12);
    EXPECT_EQ(rawInt("SELECT count(*) FROM prefs"), 1);
    history.record(answer(9));
    ASSERT_EQ(history.all().size(), 1u);
    EXPECT_EQ(history.all()[0], answer(9));
}

TEST_F(HistoryFile, RowsTheGameNeverWritesAreLeftOutAndKept) {
    {
        eng::SqlitePrefs prefs(file);
        eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
        history.record(answer(0));
    }
    raw("INSERT INTO answers (at_ms, utc_offset, op, x, y, shown1, shown2, shown3, chosen, correct, time_ms, level,"
        " difficulty) VALUES (0, 0, 9, 1, 1, 1, 1, 1, 0, 1, 10, 1, 1), (0, 0, 1, 'a', 1, 1, 1, 1, 0, 1, 10, 1, 1);"
        "INSERT INTO answers (at_ms, utc_offset, op, x, y, shown1, shown2, shown3, chosen, correct, time_ms, level,"
        " difficulty, mode) VALUES (0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 10, 1, 1, 7);");
    eng::SqlitePrefs prefs(file);
    eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
    eng::takeLogLines();
    EXPECT_EQ(history.all().size(), 1u);
    EXPECT_EQ(eng::takeLogLines().size(), 1u);
    EXPECT_EQ(history.size(), 4u);
}

TEST_F(HistoryFile, AnAnswerIsCommittedWithTheKeysOfItsFrame) {
    eng::SqlitePrefs prefs(file);
    eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
    {
        eng::PrefsWriteGroup frame(prefs);
        prefs.setInt("high1", 40);
        history.record(answer(1));
        history.record(answer(2));
        // Nothing of the frame is in the file before its end.
        EXPECT_EQ(rawInt("SELECT count(*) FROM answers"), 0);
        EXPECT_EQ(rawInt("SELECT count(*) FROM prefs"), 0);
    }
    EXPECT_EQ(rawInt("SELECT count(*) FROM answers"), 2);
    EXPECT_EQ(rawInt("SELECT value FROM prefs WHERE key = 'high1'"), 40);
    EXPECT_EQ(history.all().back(), answer(2));
}

TEST_F(HistoryFile, AnswersOfAFrameWhoseCommitFailsArriveWithTheNextCommit) {
    eng::SqlitePrefs prefs(file);
    eng::SqliteHistory history(prefs, state::answerLayout(), testing_support::answerTables());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // holds the write lock
    eng::takeLogLines();
    {
        eng::PrefsWriteGroup frame(prefs);
        history.record(answer(3));
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(history.size(), 0u);
    {
        eng::PrefsWriteGroup frame(prefs);
        history.record(answer(4));
    }
    const auto all = history.all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], answer(3));
    EXPECT_EQ(all[1], answer(4));
}

}  // namespace
