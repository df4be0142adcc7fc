// Several children on one device through the game binary: the "children"
// request in each of its forms, a refused change that changes nothing, the
// preferences and answers following the child playing, a store from before
// there were children opened and still read the old way afterwards, and the
// report of one child by `--report FILE --child ID`, and one child's answers
// forgotten by `--forget-history --child ID`.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "driver_process.hpp"
#include "run_process.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

// Each test gets an empty data folder and runs the real game on it through DriverProcess, one
// process after another, so what one run saves is what the next one finds. Where a test looks
// behind the requests, it reads or changes the store's file directly with SQLite. A game is told
// to quit, and its scope closed, before the file is touched or another program is started on the
// folder.
class ChildrenDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart. Tests within one
        // program share the name, so the folder is emptied before each test as well as after it.
        dir = fs::temp_directory_path() / ("sum-siege-children-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs SQL on the store's file as a build without children would.
    std::vector<std::vector<std::string>> query(const std::string& sql) {
        sqlite3* db = nullptr;
        std::vector<std::vector<std::string>> rows;
        if (sqlite3_open((dir / "prefs.sqlite").c_str(), &db) != SQLITE_OK) return rows;
        sqlite3_stmt* s = nullptr;
        // SQL that does not compile leaves `s` null: the loop is skipped, finalizing null does
        // nothing, and the caller gets no rows instead of a failed test.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int c = 0; c < sqlite3_column_count(s); ++c) {
                    auto* t = sqlite3_column_text(s, c);
                    // A NULL column comes as a null pointer, which a string cannot be built from,
                    // so it reads as "". Numbers arrive as text: a stored 3 is "3". The text is
                    // copied because SQLite's pointer does not outlast the next step.
                    row.push_back(t ? reinterpret_cast<const char*>(t) : "");
                }
                rows.push_back(row);
            }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }
    void exec(const std::string& sql) {
        sqlite3* db = nullptr;
        // ASSERT_EQ returns from the function it stands in, so it needs a void helper, and it ends
        // only this helper, not the calling test.
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        // Runs all statements of the string in order and stops at the first that fails. SQLite
        // allocates the message, hence sqlite3_free, which accepts the null left by a success.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    fs::path dir;
};

// One entry of the list as the game should report it. Entries are compared whole, so a missing or
// an additional field fails as well as a wrong value.
json child(int id, const std::string& name, int picture, bool current) {
    return {{"id", id}, {"name", name}, {"picture", picture}, {"current", current}};
}

TEST_F(ChildrenDriverTest, EachFormOfTheRequestAndEveryRefusal) {
    DriverProcess game(dir.string());
    // A folder never used before already has one child: number 1, without a name, with picture 0,
    // and playing.
    EXPECT_EQ(game.ask({{"op", "children"}})["children"], json::array({child(1, "", 0, true)}));
    // The spaces around the name are dropped, and adding does not switch: child 1 is still the
    // current one.
    const json added = game.ask({{"op", "children"}, {"add", {{"name", " Ana "}, {"picture", 2}}}});
    EXPECT_EQ(added["added"], 2);
    EXPECT_EQ(added["children"], json::array({child(1, "", 0, true), child(2, "Ana", 2, false)}));
    // The index is the place in the list, not the id: child 2 stands at [1].
    EXPECT_EQ(game.ask({{"op", "children"}, {"use", 2}})["children"][1]["current"], true);
    EXPECT_EQ(game.ask({{"op", "state"}})["child"], 2);
    EXPECT_EQ(game.ask({{"op", "children"}, {"rename", {{"id", 2}, {"name", "Ana Marija"}}}})["children"][1]["name"],
              "Ana Marija");
    EXPECT_EQ(game.ask({{"op", "children"}, {"picture", {{"id", 2}, {"picture", 5}}}})["children"][1]["picture"], 5);

    struct Refusal {
        json request;
        std::string error;
    };
    // At this point child 1 has picture 0 and child 2 has picture 5. The bad names come with
    // picture 3, which is free, so only the name can be refused. The request with "nam" also lacks
    // "name", and the reply has to be about the unknown key.
    const std::vector<Refusal> refusals = {
        {{{"op", "children"}, {"add", {{"name", "Bo"}, {"picture", 0}}}}, "picture 0 is child 1's already"},
        {{{"op", "children"}, {"add", {{"name", "   "}, {"picture", 3}}}}, "the name is only spaces"},
        {{{"op", "children"}, {"add", {{"name", "abcdefghijklmnopqrstuvwxy"}, {"picture", 3}}}},
         "the name is too long: 25 characters, at most 24"},
        {{{"op", "children"}, {"add", {{"name", "A\nB"}, {"picture", 3}}}},
         "the name holds a control character (U+000A, character 2)"},
        {{{"op", "children"}, {"add", {{"name", "Bo"}, {"picture", 99}}}}, "picture 99 does not exist (0 to 13)"},
        {{{"op", "children"}, {"add", {{"name", "Bo"}}}}, "missing \"picture\""},
        {{{"op", "children"}, {"add", {{"nam", "Bo"}, {"picture", 3}}}},
         "\"add\" does not know \"nam\" (it knows \"name\", \"picture\")"},
        {{{"op", "children"}, {"use", 7}}, "there is no child 7"},
        {{{"op", "children"}, {"remove", 7}}, "there is no child 7"},
        {{{"op", "children"}, {"rename", {{"id", 7}, {"name", "X"}}}}, "there is no child 7"},
        {{{"op", "children"}, {"use", 1}, {"remove", 2}}, "one change at a time: add, use, remove, rename or picture"},
    };
    // Both snapshots are taken after the accepted changes and compared once all refusals are
    // through, so a trace left by any of them shows.
    const json before = game.ask({{"op", "children"}});
    const json keysBefore = game.ask({{"op", "prefs"}, {"dump", true}});
    for (const auto& r : refusals) {
        // These requests are meant to fail, so the reply is taken with `raw` and its "ok" and
        // "error" are checked here.
        const json reply = game.raw(r.request);
        EXPECT_EQ(reply["ok"], false) << r.request.dump();
        EXPECT_EQ(reply["error"], r.error) << r.request.dump();
    }
    EXPECT_EQ(game.ask({{"op", "children"}}), before);
    EXPECT_EQ(game.ask({{"op", "prefs"}, {"dump", true}}), keysBefore);

    // The last child stays.
    game.ask({{"op", "children"}, {"remove", 1}});
    const json last = game.raw({{"op", "children"}, {"remove", 2}});
    EXPECT_EQ(last["error"], "child 2 is the only child and stays");
    // The remaining child keeps its number: it is still 2, not renumbered to 1.
    EXPECT_EQ(game.ask({{"op", "children"}})["children"], json::array({child(2, "Ana Marija", 5, true)}));
    game.ask({{"op", "quit"}});
}

TEST_F(ChildrenDriverTest, TheKeysAndAnswersAreTheChildPlayings) {
    {
        DriverProcess game(dir.string());
        game.ask({{"op", "load"}, {"scene", 0}});  // the first start's keys
        // The values differ from the 1 that a first start writes, so a star or unlock carried over
        // to the second child would be seen, and so would music that is not shared.
        game.ask({{"op", "prefs"}, {"set", {{"zvezdica11", 3}, {"omogucen1", 2}, {"music", 2}}}});
        game.ask({{"op", "children"}, {"add", {{"name", "Bo"}, {"picture", 4}}}});
        game.ask({{"op", "children"}, {"use", 2}});
        // The last two are names used inside the file. The game answers null for them even when
        // the file has them, as the query at the end shows for child2.tezina.
        const json keys = {"zvezdica11", "omogucen1", "tezina", "music", "children.list", "child2.tezina"};
        EXPECT_EQ(game.ask({{"op", "prefs"}, {"get", keys}})["values"], (json{{"zvezdica11", nullptr},
                                                                              {"omogucen1", 1},
                                                                              {"tezina", 1},
                                                                              {"music", 2},
                                                                              {"children.list", nullptr},
                                                                              {"child2.tezina", nullptr}}))
            << "the second child starts afresh and shares the device's music";
        // Set under the plain name while child 2 plays. Child 1 must still read 1 afterwards, and
        // the file must hold the 3 under child2.tezina.
        game.ask({{"op", "prefs"}, {"set", {{"tezina", 3}}}});
        game.ask({{"op", "children"}, {"use", 1}});
        EXPECT_EQ(game.ask({{"op", "prefs"}, {"get", keys}})["values"], (json{{"zvezdica11", 3},
                                                                              {"omogucen1", 2},
                                                                              {"tezina", 1},
                                                                              {"music", 2},
                                                                              {"children.list", nullptr},
                                                                              {"child2.tezina", nullptr}}));
        game.ask({{"op", "quit"}});
    }
    EXPECT_EQ(query("SELECT value FROM prefs WHERE key = 'child2.tezina'"),
              (std::vector<std::vector<std::string>>{{"3"}}));
}

// A store as a build before there were children leaves it: the preferences
// table with stars and unlocks, and the answers table with answers.
TEST_F(ChildrenDriverTest, AStoreFromBeforeIsTheFirstChildsAndStaysReadableTheOldWay) {
    {
        DriverProcess game(dir.string());
        // A first start creates the tables and default keys that the SQL below adds to.
        game.ask({{"op", "load"}, {"scene", 0}});
        game.ask({{"op", "quit"}});
    }
    // The first start has already written omogucen1 and nivo1, so the preferences are replaced
    // where they exist.
    exec(
        "INSERT OR REPLACE INTO prefs (key, value) VALUES ('zvezdica11', 3), ('zvezdica12', 2), ('omogucen1', 3),"
        " ('nivo1', 3), ('high2', 380);"
        "INSERT INTO answers (at_ms, utc_offset, op, x, y, shown1, shown2, shown3, chosen, correct, time_ms, level,"
        " difficulty) VALUES (1798020000000, 60, 1, 2, 3, 5, 6, 4, 0, 1, 1200, 1, 1),"
        " (1798020005000, 60, 1, 4, 4, 7, 8, 9, 1, 0, 2100, 1, 1);");
    // Rows have no promised order without ORDER BY, and the later comparison is row by row.
    const auto keysBefore = query("SELECT key, value FROM prefs ORDER BY key");
    const auto answersBefore = query("SELECT * FROM answers ORDER BY id");
    // Without this check two empty results would count as equal at the end and prove nothing.
    ASSERT_EQ(answersBefore.size(), 2u);
    {
        DriverProcess game(dir.string());
        EXPECT_EQ(game.ask({{"op", "children"}})["children"], json::array({child(1, "", 0, true)}));
        EXPECT_EQ(game.ask({{"op", "history"}})["answers"].size(), 2u);
        game.ask({{"op", "children"}, {"add", {{"name", "Bo"}, {"picture", 4}}}});
        game.ask({{"op", "children"}, {"use", 2}});
        game.ask({{"op", "load"}, {"scene", 0}});
        // These are keys child 1 also has, with other values: zvezdica11 is 1 against 3, omogucen1
        // 2 against 3. A write that landed on the first child's rows would change the comparison
        // below.
        game.ask({{"op", "prefs"}, {"set", {{"zvezdica11", 1}, {"omogucen1", 2}}}});
        EXPECT_EQ(game.ask({{"op", "history"}})["answers"].size(), 0u);
        game.ask({{"op", "quit"}});
    }
    // Read as the older build reads: the game's own keys and table.
    const auto keysAfter = query("SELECT key, value FROM prefs WHERE key NOT LIKE 'child%' ORDER BY key");
    EXPECT_EQ(keysAfter, keysBefore);
    EXPECT_EQ(query("SELECT * FROM answers ORDER BY id"), answersBefore);
}

TEST_F(ChildrenDriverTest, TheReportOfOneChildNamesThemSafely) {
    {
        DriverProcess game(dir.string());
        // The name holds each character that matters in HTML text or attributes: angle brackets,
        // double quotes, an ampersand and an apostrophe.
        game.ask({{"op", "children"}, {"add", {{"name", "<script>\"Bo\"&'"}, {"picture", 4}}}});
        game.ask({{"op", "quit"}});
    }
    const fs::path page = dir / "report.html";
    // Starts the game as a separate program that writes the page and ends; only the child's id
    // varies.
    auto run = [&](const std::string& id) {
        return driver_tests::runProgram(
            {SUMSIEGE_BINARY, "--data-dir", dir.string(), "--report", page.string(), "--child", id});
    };
    const auto written = run("2");
    ASSERT_EQ(written.status, 0) << written.err;
    std::ifstream in(page);
    const std::string html{std::istreambuf_iterator<char>(in), {}};
    // Brackets, double quotes and the ampersand must come out as entities, while the apostrophe
    // stays as it is.
    EXPECT_NE(html.find("<bdi>&lt;script&gt;&quot;Bo&quot;&amp;'</bdi>"), std::string::npos);
    // Searches the whole page, so the report may not have a script element of its own either.
    EXPECT_EQ(html.find("<script"), std::string::npos);

    // An unknown child is refused with status 2. The page of the first run is still in the folder,
    // so the message is what tells that nothing was written.
    const auto nobody = run("9");
    EXPECT_EQ(nobody.status, 2);
    EXPECT_EQ(nobody.err, "sum-siege: there is no child 9; no report written\n");
    const auto alone = driver_tests::runProgram({SUMSIEGE_BINARY, "--data-dir", dir.string(), "--child", "2"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--child goes with --report"), std::string::npos) << alone.err;
}

// Forgetting one child's history from the command line erases only that
// child's answers: the other child's answers and every key stay as they were.
TEST_F(ChildrenDriverTest, ForgettingOneChildsHistoryLeavesEverythingElse) {
    {
        DriverProcess game(dir.string());
        game.ask({{"op", "load"}, {"scene", 0}});
        game.ask({{"op", "children"}, {"add", {{"name", "Bo"}, {"picture", 4}}}});
        game.ask({{"op", "children"}, {"use", 2}});
        game.ask({{"op", "history"}});  // opens the second child's answers
        game.ask({{"op", "children"}, {"use", 1}});
        game.ask({{"op", "quit"}});
    }
    const std::string row =
        " (at_ms, utc_offset, op, x, y, shown1, shown2, shown3, chosen, correct, time_ms, level, difficulty, mode)"
        " VALUES (1798020000000, 60, 1, 2, 3, 5, 6, 4, 0, 1, 1200, 1, 1, 0);";
    exec("INSERT INTO answers" + row + "INSERT INTO answers" + row + "INSERT INTO child2_answers" + row);
    const auto keysBefore = query("SELECT key, value FROM prefs ORDER BY key");
    const auto firstsBefore = query("SELECT * FROM answers ORDER BY id");
    auto forget = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {SUMSIEGE_BINARY, "--data-dir", dir.string(), "--forget-history"};
        args.insert(args.end(), more.begin(), more.end());
        return driver_tests::runProgram(args);
    };

    const auto second = forget({"--child", "2"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.err.find("erased the saved answers of \"Bo\" (1 answers)"), std::string::npos) << second.err;
    EXPECT_TRUE(query("SELECT * FROM child2_answers").empty());
    EXPECT_EQ(query("SELECT * FROM answers ORDER BY id"), firstsBefore);

    const auto nobody = forget({"--child", "9"});
    EXPECT_EQ(nobody.status, 2);
    EXPECT_NE(nobody.err.find("there is no child 9"), std::string::npos) << nobody.err;
    EXPECT_EQ(query("SELECT * FROM answers ORDER BY id"), firstsBefore);

    // Without --child: the child playing, here the first.
    const auto playing = forget({});
    ASSERT_EQ(playing.status, 0) << playing.err;
    EXPECT_NE(playing.err.find("(2 answers)"), std::string::npos) << playing.err;
    EXPECT_TRUE(query("SELECT * FROM answers").empty());
    EXPECT_EQ(query("SELECT key, value FROM prefs ORDER BY key"), keysBefore);
}

}  // namespace
