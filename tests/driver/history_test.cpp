// The answer history through the game binary: a few questions of a level
// answered right and wrong, read back through the driver and straight from
// the store's file after the game has quit, then written as a report by
// `--report`.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "driver_process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

constexpr std::int64_t kClock = 1'798'020'000'000;  // 2026-12-23 10:00 UTC

struct Asked {
    int x, y;
    std::array<int, 3> shown;
    int chosen;
    bool right;
    int thinkFrames;
};

class HistoryDriverTest : public ::testing::Test {
protected:
    testing_support::TempDir tmp{"history"};
    const fs::path dir = tmp.path();
};

// Waits until the board takes an answer, then reads the question as a player does.
Asked readQuestion(DriverProcess& game) {
    // A frame at a time, so the question is read in the frame it opens.
    for (int guard = 0; guard < 600; ++guard) {
        json g = game.object("Generate")["fields"]["Generate"];
        if (g["dozvola"].get<bool>() && game.shown("HolderZaTablu")) break;
        game.step(1);
    }
    const std::string board = game.object("jednacina")["text"].get<std::string>();
    Asked q{};
    std::sscanf(board.c_str(), "%d + %d", &q.x, &q.y);
    for (int i = 0; i < 3; ++i)
        q.shown[static_cast<std::size_t>(i)] =
            std::stoi(game.object("rez" + std::to_string(i + 1) + "tekst")["text"].get<std::string>());
    return q;
}

TEST_F(HistoryDriverTest, AnswersGivenAreRecordedWithEverythingAboutThem) {
    std::vector<Asked> given;
    {
        DriverProcess game(dir.string());
        game.ask({{"op", "config"}, {"clock", {{"unix_ms", kClock}, {"utc_offset", 60}}}});
        game.ask({{"op", "prefs"},
                  {"set", {{"prvi", 1}, {"oduzimanje", 1}, {"mnozenje", 1}, {"deljenje", 1}, {"omogucen1", 3},
                           {"nivo1", 2}, {"tezina", 1}, {"zvuk", 1}, {"music", 1}, {"jezik", "local_en"},
                           {"prviUlaz", "aaa"}}}});
        game.ask({{"op", "load"}, {"scene", 1}});
        // Right, wrong, right, wrong: each after a different time to think.
        const bool rightOnes[] = {true, false, true, false};
        const int think[] = {30, 90, 150, 12};
        for (int n = 0; n < 4; ++n) {
            Asked q = readQuestion(game);
            json g = game.object("Generate")["fields"]["Generate"];
            const int right = g["pozGenerisanogResenja"].get<int>();
            q.right = rightOnes[n];
            q.chosen = q.right ? right : (right + 1) % 3;
            q.thinkFrames = think[n];
            game.step(q.thinkFrames);
            game.tap("rez" + std::to_string(q.chosen + 1) + "dugme");
            given.push_back(q);
            game.step(2);
        }

        const json reply = game.ask({{"op", "history"}});
        EXPECT_TRUE(reply["available"].get<bool>());
        const json rows = reply["answers"];
        ASSERT_EQ(rows.size(), given.size());
        for (std::size_t i = 0; i < given.size(); ++i) {
            const json& r = rows[i];
            SCOPED_TRACE("answer " + std::to_string(i));
            EXPECT_EQ(r["op"], 1);
            EXPECT_EQ(r["x"], given[i].x);
            EXPECT_EQ(r["y"], given[i].y);
            EXPECT_EQ(r["shown"], json(given[i].shown));
            EXPECT_EQ(r["chosen"], given[i].chosen);
            EXPECT_EQ(r["right"], given[i].right);
            EXPECT_EQ(r["level"], 2);
            EXPECT_EQ(r["difficulty"], 1);
            EXPECT_EQ(r["mode"], "level");
            EXPECT_EQ(r["unix_ms"], kClock);
            EXPECT_EQ(r["utc_offset"], 60);
            // The time to think plus the tap's press frame, at 60 frames a
            // second, from the frame the question opened (read within a frame).
            const int expectedMs = (given[i].thinkFrames + 1) * 1000 / 60;
            EXPECT_GE(r["time_ms"].get<int>(), expectedMs - 1);
            EXPECT_LE(r["time_ms"].get<int>(), expectedMs + 17);
        }
        game.ask({{"op", "quit"}});
    }

    // The same rows are in the file, in the game's own table.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT x, y, chosen, correct FROM answers ORDER BY id", -1, &s, nullptr),
              SQLITE_OK);
    std::size_t n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ASSERT_LT(n, given.size());
        EXPECT_EQ(sqlite3_column_int(s, 0), given[n].x);
        EXPECT_EQ(sqlite3_column_int(s, 1), given[n].y);
        EXPECT_EQ(sqlite3_column_int(s, 2), given[n].chosen);
        EXPECT_EQ(sqlite3_column_int(s, 3), given[n].right ? 1 : 0);
        ++n;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    EXPECT_EQ(n, given.size());

    // And the report shows them.
    const fs::path report = dir / "report.html";
    const std::string cmd = std::string(SUMSIEGE_BINARY) + " --data-dir '" + dir.string() + "' --report '" +
                            report.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(report);
    const std::string html{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(html.find("4 answers, 50% right"), std::string::npos);
    EXPECT_NE(html.find("id=\"op1\""), std::string::npos);
}

TEST_F(HistoryDriverTest, TheReportButtonWritesItsPageNextToTheStore) {
    DriverProcess game(dir.string());
    game.ask({{"op", "config"}, {"clock", {{"unix_ms", kClock}, {"utc_offset", 60}}}});
    game.ask({{"op", "prefs"}, {"set", {{"prvi", 1}, {"jezik", "local_en"}, {"prviUlaz", "aaa"}}}});
    game.ask({{"op", "load"}, {"scene", 0}});
    game.step(2);
    game.tap("DugmeSettings");
    game.step(2);
    game.tap("DugmeRoditelji");
    game.step(1);
    const json gate = game.object("ParentGate")["fields"]["ParentGate"];
    const int product = gate["prvi"].get<int>() * gate["drugi"].get<int>();
    for (char c : std::to_string(product)) game.tap(std::string("Cifra") + c);
    game.tap("DugmeOk");
    game.step(2);
    ASSERT_TRUE(game.shown("ProgressScreen"));
    game.tap("DugmeIzvestaj");
    game.step(1);

    const fs::path page = dir / "sum-siege-report-2026-12-23.html";
    EXPECT_EQ(game.object("Status")["text"], "Report saved: " + page.string());
    std::ifstream in(page);
    const std::string html{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("No answers recorded yet."), std::string::npos);
    game.ask({{"op", "quit"}});
}

}  // namespace
