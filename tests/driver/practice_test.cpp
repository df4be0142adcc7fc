// Practice through the game binary's driver, over two days of wall clock:
// the op "practice" starts the session the menu's button starts and says
// what it does (placement first), its answers are recorded as placement and
// practice at the driver's clock, and on the second day the session first
// asks again what the child missed on the first, and the
// parents' progress screen tells that it is due today and how likely the
// child is to recall it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "driver_process.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

constexpr std::int64_t kDay1 = 1'798'020'000'000;  // 2026-12-23 10:00 UTC
constexpr std::int64_t kDayMs = 86'400'000;

using Fact = std::tuple<int, int, int>;  // op, smaller and larger number for + and x

Fact factOf(const json& row) {
    const int op = row["op"], x = row["x"], y = row["y"];
    if (op == 1 || op == 3) return {op, std::min(x, y), std::max(x, y)};
    return {op, x, y};
}

// Waits until the board takes an answer (false when the end screen showed).
bool boardOpen(DriverProcess& game) {
    for (int guard = 0; guard < 600; ++guard) {
        if (game.shown("HolderPractice")) return false;
        json g = game.object("Generate")["fields"]["Generate"];
        if (g["dozvola"].get<bool>() && game.shown("HolderZaTablu")) return true;
        game.step(1);
    }
    return false;
}

// Answers right quickly, or wrong, and returns how many answers it gave.
int answer(DriverProcess& game, int count, bool everyFourthWrong) {
    int given = 0;
    while (given < count && boardOpen(game)) {
        const int right = game.object("Generate")["fields"]["Generate"]["pozGenerisanogResenja"].get<int>();
        const bool wrong = everyFourthWrong && given % 4 == 3;
        game.step(20);
        game.tap("rez" + std::to_string((wrong ? right + 1 : right) % 3 + 1) + "dugme");
        ++given;
    }
    return given;
}

TEST(PracticeDriver, TheOpPlaysASessionAndTheNextDayAsksTheMissedFactsFirst) {
    const fs::path dir = fs::temp_directory_path() / ("sum-siege-practice-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        DriverProcess game(dir.string());
        game.ask({{"op", "config"}, {"clock", {{"unix_ms", kDay1}, {"utc_offset", 60}}}});
        game.ask({{"op", "prefs"},
                  {"set", {{"prvi", 1}, {"oduzimanje", 1}, {"mnozenje", 1}, {"deljenje", 1}, {"omogucen1", 4},
                           {"nivo1", 3}, {"tezina", 1}, {"jezik", "local_en"}, {"prviUlaz", "aaa"}}}});
        // The op says what the session does: the placement of the program's
        // first operation (addition, as nothing chose another), and state says the same.
        const json started = game.ask({{"op", "practice"}});
        EXPECT_EQ(started["scene"], 1);
        EXPECT_EQ(started["phase"], "placement");
        EXPECT_EQ(started["operation"], 1);
        EXPECT_EQ(game.state()["practice"], json({{"phase", "placement"}, {"operation", 1}}));
        EXPECT_FALSE(game.raw({{"op", "practice"}, {"level", 3}}).value("ok", true));  // an unknown key

        // Day 1: the whole session of 5 minutes, every fourth answer wrong;
        // no count of answers ends it sooner.
        const int given = answer(game, 100000, true);
        EXPECT_GT(given, 40);
        game.step(2);
        ASSERT_TRUE(game.shown("HolderPractice"));
        const json day1 = game.ask({{"op", "history"}})["answers"];
        ASSERT_EQ(day1.size(), static_cast<std::size_t>(given));
        EXPECT_EQ(day1.front()["mode"], "placement");
        EXPECT_EQ(day1.back()["mode"], "practice");
        std::set<Fact> missed;
        for (const json& r : day1) {
            EXPECT_NE(r["mode"], "level");
            EXPECT_GE(r["unix_ms"].get<std::int64_t>(), kDay1);
            if (!r["right"].get<bool>() && r["mode"] == "practice") missed.insert(factOf(r));
        }
        ASSERT_FALSE(missed.empty());
        game.tap("DugmeMeni");
        game.step(2);
        EXPECT_EQ(game.state()["scene"], 0);

        // Day 2: the facts missed yesterday are due, the lowest recall first.
        game.ask({{"op", "config"}, {"clock", {{"unix_ms", kDay1 + kDayMs}, {"utc_offset", 60}}}});
        EXPECT_EQ(game.ask({{"op", "practice"}})["phase"], "practice") << "placement is over";
        ASSERT_EQ(answer(game, 3, false), 3);
        const json all = game.ask({{"op", "history"}})["answers"];
        const std::size_t first = day1.size();
        ASSERT_EQ(all.size(), first + 3);
        EXPECT_TRUE(missed.count(factOf(all[first]))) << all[first].dump();
        for (std::size_t i = first; i < all.size(); ++i) {
            EXPECT_EQ(all[i]["mode"], "practice");
            EXPECT_GE(all[i]["unix_ms"].get<std::int64_t>(), kDay1 + kDayMs);
        }
        // The parents' screen on day 2: a missed fact's cell, chosen with the
        // keys, tells when it is due and its recall tomorrow;
        // a cell never met says so.
        game.ask({{"op", "load"}, {"scene", 0}});
        game.step(30);
        game.tap("DugmeSettings");
        game.step(30);
        game.tap("DugmeRoditelji");
        game.step(2);
        const json gate = game.object("ParentGate")["fields"]["ParentGate"];
        for (char c : std::to_string(gate["prvi"].get<int>() * gate["drugi"].get<int>()))
            game.tap(std::string("Cifra") + c);
        game.tap("DugmeOk");
        game.step(2);
        ASSERT_TRUE(game.shown("ProgressScreen"));
        // A fact missed yesterday and not asked yet today.
        std::set<Fact> today;
        for (std::size_t i = first; i < all.size(); ++i) today.insert(factOf(all[i]));
        auto notYet = std::find_if(missed.begin(), missed.end(), [&](const Fact& f) { return !today.count(f); });
        ASSERT_NE(notYet, missed.end());
        const auto [op, x, y] = *notYet;
        game.tap("DugmeOperacija" + std::to_string(op));
        const int row = op == 2 || op == 4 ? y : x, col = op == 2 ? x - y : op == 4 ? x / y : y;
        for (int i = 0; i < 20 && game.state()["focus"] != "Mreza"; ++i) game.ask({{"op", "key"}, {"key", "tab"}});
        ASSERT_EQ(game.state()["focus"], "Mreza");
        auto chosen = [&] { return game.object("ProgressScreen")["fields"]["ProgressScreen"]; };
        auto moveTo = [&](int r, int c) {
            for (int guard = 0; guard < 200 && (chosen()["izabraniRed"] != r || chosen()["izabranaKolona"] != c);
                 ++guard) {
                const int dr = r - chosen()["izabraniRed"].get<int>(), dc = c - chosen()["izabranaKolona"].get<int>();
                game.ask({{"op", "key"}, {"key", dr < 0 ? "up" : dr > 0 ? "down" : dc < 0 ? "left" : "right"}});
            }
        };
        moveTo(row, col);
        const std::string detail = game.object("Detalj")["text"];
        static const char* kSigns[] = {"+", "\xE2\x88\x92", "\xC3\x97", "\xC3\xB7"};
        const std::string fact = std::to_string(x) + " " + kSigns[op - 1] + " " + std::to_string(y);
        EXPECT_EQ(detail.rfind(fact + ": due ", 0), 0u) << detail;
        EXPECT_NE(detail.find(" \xC2\xB7 recall tomorrow "), std::string::npos) << detail;
        const int recall = std::stoi(detail.substr(detail.rfind(' ') + 1));
        EXPECT_GT(recall, 0) << detail;
        EXPECT_LT(recall, 100) << detail;
        const std::string rows = game.object("Primer")["text"];
        EXPECT_NE(rows.find("Row " + std::to_string(row) + ", column " + std::to_string(col)), std::string::npos) << rows;
        moveTo(10, 10);  // beyond the first levels' numbers
        EXPECT_NE(game.object("Detalj")["text"].get<std::string>().find(": not met yet"), std::string::npos);

        // No level's key was written.
        const json keys = game.prefs({"nivo1", "omogucen1", "high3", "zvezdica13", "rbvidea"});
        EXPECT_EQ(keys["nivo1"], 3);
        EXPECT_EQ(keys["omogucen1"], 4);
        EXPECT_TRUE(keys["high3"].is_null()) << keys.dump();
        EXPECT_TRUE(keys["zvezdica13"].is_null()) << keys.dump();
        EXPECT_TRUE(keys["rbvidea"].is_null()) << keys.dump();
        game.ask({{"op", "quit"}});
    }
    fs::remove_all(dir);
}

// The child playing changed in the middle of a session (another child
// chosen): the session ends at once, back on the menu; the first child keeps
// the answers given, the other child's history stays empty and nothing is
// reported done for either.
TEST(PracticeDriver, AnotherChildChosenMidSessionEndsItKeepingTheAnswers) {
    const fs::path dir = fs::temp_directory_path() / ("sum-siege-practice-switch-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        DriverProcess game(dir.string());
        game.ask({{"op", "config"}, {"clock", {{"unix_ms", kDay1}, {"utc_offset", 60}}}});
        game.ask({{"op", "prefs"}, {"set", {{"prvi", 1}, {"tezina", 2}, {"jezik", "local_en"}, {"prviUlaz", "aaa"}}}});
        game.ask({{"op", "children"}, {"add", {{"name", "Ana"}, {"picture", 2}}}});
        EXPECT_EQ(game.ask({{"op", "practice"}})["phase"], "placement");
        ASSERT_EQ(answer(game, 3, false), 3);
        game.ask({{"op", "children"}, {"use", 2}});
        game.step(3);
        EXPECT_EQ(game.state()["scene"], 0) << "back on the menu";
        EXPECT_TRUE(game.state()["practice"].is_null());
        EXPECT_EQ(game.state()["child"], 2);
        EXPECT_TRUE(game.ask({{"op", "history"}})["answers"].empty()) << "Ana has answered nothing";
        game.ask({{"op", "children"}, {"use", 1}});
        EXPECT_EQ(game.ask({{"op", "history"}})["answers"].size(), 3u) << "the first child's answers are kept";
        EXPECT_TRUE(game.prefs({"practiceDone"})["practiceDone"].is_null());
        game.ask({{"op", "quit"}});
    }
    fs::remove_all(dir);
}

}  // namespace
