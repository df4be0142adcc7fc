// Each child's answers in the store's file: the first child's stay in the
// game's own table, where an older build reads them, another child's are kept
// apart; removing a child forgets theirs, and removing the first child moves
// the next child's answers into the game's own table.

#include "children/child_history.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "children/child_prefs.hpp"
#include "eng/log.hpp"
#include "sqlite_history.hpp"
#include "sqlite_prefs.hpp"
#include "state/answers.hpp"
#include "support/answer_tables.hpp"

namespace {

namespace fs = std::filesystem;

eng::Record answer(int n) {
    state::AnswerRecord a;
    a.atMs = 1'798'020'000'000 + n * 1000;
    a.op = 1 + n % 4;
    a.x = n;
    a.y = n + 1;
    a.shown[0] = n + 2;
    a.timeMs = 900 + n;
    a.level = 1 + n % 30;
    a.difficulty = 1;
    return state::toRecord(a);
}

std::vector<eng::Record> answers(std::initializer_list<int> ns) {
    std::vector<eng::Record> out;
    for (int n : ns) out.push_back(answer(n));
    return out;
}

class ChildAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sumsiege-child-answers-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        file = dir / "prefs.sqlite";
        eng::setLogToStderr(false);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
        eng::setLogToStderr(true);
    }
    // Rows of a table as a build without children would count them.
    std::int64_t rows(const std::string& table) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* s = nullptr;
        std::int64_t v = -1;
        if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            v = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return v;
    }
    fs::path dir, file;
};

struct Game {
    explicit Game(const fs::path& file)
        : store(file), view(store), history(view, [this](int child, bool first) {
              return std::make_unique<eng::SqliteHistory>(store, state::answerLayout(),
                                                          testing_support::answerTables(child, first));
          }) {
        view.onRemoved = [this](int gone, int promoted) { history.removed(gone, promoted); };
    }
    // One frame's answers, as the battle records them.
    void play(std::initializer_list<int> ns) {
        eng::PrefsWriteGroup frame(store);
        for (int n : ns) history.record(answer(n));
    }
    eng::SqlitePrefs store;
    children::ChildPrefs view;
    children::ChildHistory history;
};

TEST_F(ChildAnswers, EachChildSeesTheirOwnAndTheFirstChildsStayWhereTheyWere) {
    {
        Game g(file);
        g.play({1, 2});
        ASSERT_TRUE(g.view.add("Ana", 3).ok());
        ASSERT_TRUE(g.view.use(2).ok());
        g.play({3, 4, 5});
        EXPECT_EQ(g.history.all(), answers({3, 4, 5}));
        EXPECT_EQ(g.history.of(1).all(), answers({1, 2}));
    }
    EXPECT_EQ(rows("answers"), 2) << "an older build sees the first child's answers only";
    Game again(file);
    EXPECT_EQ(again.view.currentChild(), 2);
    EXPECT_EQ(again.history.all(), answers({3, 4, 5}));
    ASSERT_TRUE(again.view.use(1).ok());
    EXPECT_EQ(again.history.all(), answers({1, 2}));
}

TEST_F(ChildAnswers, RemovingAChildTakesTheirAnswersOnly) {
    Game g(file);
    g.play({1});
    for (int picture : {3, 4}) ASSERT_TRUE(g.view.add("", picture).ok());
    for (int id : {2, 3}) {
        ASSERT_TRUE(g.view.use(id).ok());
        g.play({10 * id, 10 * id + 1});
    }
    ASSERT_TRUE(g.view.remove(3).ok());
    EXPECT_EQ(rows("child3_answers"), 0);
    EXPECT_EQ(g.history.all(), answers({1})) << "child 3 was playing: the first child plays";
    EXPECT_EQ(g.history.of(2).all(), answers({20, 21}));

    // The first child goes: child 2's answers take the game's own table.
    ASSERT_TRUE(g.view.remove(1).ok());
    EXPECT_EQ(g.view.currentChild(), 2);
    EXPECT_EQ(g.history.all(), answers({20, 21}));
    EXPECT_EQ(rows("answers"), 2);
    EXPECT_EQ(rows("child2_answers"), 0);
    g.play({22});
    EXPECT_EQ(rows("answers"), 3);
}

}  // namespace
