// Practice through the game binary's driver, over two days of wall clock:
// the op "practice" starts the session the menu's button starts, its answers
// are recorded as practice at the driver's clock, and on the second day the
// session first asks again what the child missed on the first.

#include <gtest/gtest.h>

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
        if (game.shown("HolderVezba")) return false;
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
        EXPECT_EQ(game.ask({{"op", "practice"}})["scene"], 1);
        EXPECT_FALSE(game.raw({{"op", "practice"}, {"level", 3}}).value("ok", true));  // an unknown key

        // Day 1: the whole session, 40 answers, every fourth one wrong.
        EXPECT_EQ(answer(game, 100, true), 40);
        game.step(2);
        ASSERT_TRUE(game.shown("HolderVezba"));
        const json day1 = game.ask({{"op", "history"}})["answers"];
        ASSERT_EQ(day1.size(), 40u);
        std::set<Fact> missed;
        for (const json& r : day1) {
            EXPECT_EQ(r["mode"], "practice");
            EXPECT_GE(r["unix_ms"].get<std::int64_t>(), kDay1);
            if (!r["right"].get<bool>()) missed.insert(factOf(r));
        }
        ASSERT_FALSE(missed.empty());
        game.tap("DugmeMeni");
        game.step(2);
        EXPECT_EQ(game.state()["scene"], 0);

        // Day 2: the facts missed yesterday are due, the lowest recall first.
        game.ask({{"op", "config"}, {"clock", {{"unix_ms", kDay1 + kDayMs}, {"utc_offset", 60}}}});
        game.ask({{"op", "practice"}});
        ASSERT_EQ(answer(game, 3, false), 3);
        const json all = game.ask({{"op", "history"}})["answers"];
        ASSERT_EQ(all.size(), 43u);
        EXPECT_TRUE(missed.count(factOf(all[40]))) << all[40].dump();
        for (std::size_t i = 40; i < all.size(); ++i) {
            EXPECT_EQ(all[i]["mode"], "practice");
            EXPECT_GE(all[i]["unix_ms"].get<std::int64_t>(), kDay1 + kDayMs);
        }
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

}  // namespace
