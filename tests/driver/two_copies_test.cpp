// Two copies of the game on one data folder, as when a child starts the game
// twice: each plays from the latest store, so neither undoes what the other
// saved. Unlocked counts, best stars and best scores only rise; the
// difficulty follows the copy that chose last; both copies' answers are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver_process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

// A store as the game leaves it after its first start, on easy, level 1.
json installed() {
    return {{"prvi", 1},      {"oduzimanje", 1}, {"mnozenje", 1}, {"deljenje", 1}, {"omogucen1", 1},
            {"omogucen2", 1}, {"omogucen3", 1},  {"nivo1", 1},    {"nivo2", 1},    {"nivo3", 1},
            {"zvuk", 1},      {"music", 1},      {"vibr", 1},     {"tezina", 1},   {"jezik", "local_en"},
            {"prviUlaz", "aaa"}};
}

// What one won level earned in the copy that won it.
struct Win {
    int score = 0;
    int stars = 0;
    int answers = 0;
};

// Answers right until the level is won, taking `thinkFrames` for each
// answer, then waits for the star reveal.
Win winLevel(DriverProcess& game, int thinkFrames) {
    Win won;
    for (int guard = 0; guard < 400 && !game.shown("HolderYouWon"); ++guard) {
        json g = game.object("Generate")["fields"]["Generate"];
        if (!g["dozvola"].get<bool>() || !game.shown("HolderZaTablu")) {
            game.step(6);
            continue;
        }
        game.step(thinkFrames);
        game.tap("rez" + std::to_string(g["pozGenerisanogResenja"].get<int>() + 1) + "dugme");
        ++won.answers;
        game.step(4);
    }
    EXPECT_TRUE(game.shown("HolderYouWon"));
    json g = game.object("Generate")["fields"]["Generate"];
    won.score = g["skor"].get<int>();
    won.stars = won.score > g["SkorZa3"].get<int>() ? 3 : won.score > g["SkorZa2"].get<int>() ? 2 : 1;
    game.step(360);
    return won;
}

class TwoCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        DriverProcess first(dir.string());
        first.ask({{"op", "prefs"}, {"set", installed()}});
        first.ask({{"op", "quit"}});
    }

    // The store as a copy started afterwards finds it.
    json stored() {
        DriverProcess later(dir.string());
        return later.ask({{"op", "prefs"}, {"dump", true}})["values"];
    }
    std::size_t answersStored() {
        DriverProcess later(dir.string());
        return later.ask({{"op", "history"}})["answers"].size();
    }

    testing_support::TempDir tmp{"two-copies"};
    const fs::path dir = tmp.path();
};

TEST_F(TwoCopiesTest, ACopyStartedEarlierKeepsWhatTheOtherWonAndAddsItsOwn) {
    DriverProcess b(dir.string(), 5);
    b.ask({{"op", "load"}, {"scene", 1}});  // B shows level 1 and waits

    DriverProcess a(dir.string(), 6);
    a.ask({{"op", "load"}, {"scene", 1}});
    const Win a1 = winLevel(a, 20);
    a.tap("DugmeNextLevel");
    const Win a2 = winLevel(a, 20);
    ASSERT_EQ(a.prefs({"omogucen1"})["omogucen1"], 3);

    // B sees A's progress at its next step, before anything of B's reads it.
    EXPECT_EQ(b.prefs({"omogucen1", "zvezdica11", "high1"}),
              json({{"omogucen1", 3}, {"zvezdica11", a1.stars}, {"high1", a1.score}}));

    const Win b1 = winLevel(b, 150);  // two and a half seconds an answer
    ASSERT_LT(b1.score, a1.score);
    ASSERT_LT(b1.stars, a1.stars);
    a.ask({{"op", "quit"}});
    b.ask({{"op", "quit"}});

    const json s = stored();
    EXPECT_EQ(s["omogucen1"], 3);
    EXPECT_EQ(s["zvezdica11"], a1.stars);
    EXPECT_EQ(s["zvezdica12"], a2.stars);
    EXPECT_EQ(s["high1"], a1.score);
    EXPECT_EQ(s["high2"], a2.score);
    EXPECT_EQ(s["nivo1"], 2);  // where A went on to
    // Every answer of both copies, none twice.
    EXPECT_EQ(answersStored(), static_cast<std::size_t>(a1.answers + a2.answers + b1.answers));
}

// What a copy does in one turn of an interleaving.
enum class Act { WinFast, WinSlow, Lose, ChooseNormal, ChooseHard };

struct Turn {
    char copy;  // 'A' or 'B'
    Act act;
};

struct Interleaving {
    const char* name;
    std::vector<Turn> turns;
};

void PrintTo(const Interleaving& c, std::ostream* os) { *os << c.name; }

class Interleavings : public TwoCopiesTest, public ::testing::WithParamInterface<Interleaving> {};

// Both copies start on level 1 before either plays; then they take turns.
TEST_P(Interleavings, NoCopyUndoesTheOthersProgressAndTheLastChoiceStands) {
    std::map<char, std::unique_ptr<DriverProcess>> copies;
    copies['B'] = std::make_unique<DriverProcess>(dir.string(), 5);
    copies['A'] = std::make_unique<DriverProcess>(dir.string(), 6);
    for (auto& [name, game] : copies) game->ask({{"op", "load"}, {"scene", 1}});

    int bestStars = 0, bestScore = 0, answers = 0, difficulty = 1;
    for (const Turn& t : GetParam().turns) {
        DriverProcess& game = *copies[t.copy];
        switch (t.act) {
            case Act::WinFast:
            case Act::WinSlow: {
                const Win w = winLevel(game, t.act == Act::WinFast ? 20 : 150);
                bestStars = std::max(bestStars, w.stars);
                bestScore = std::max(bestScore, w.score);
                answers += w.answers;
                break;
            }
            case Act::Lose:
                game.ask({{"op", "message"}, {"object", "ZaLost"}, {"name", "Aktiviraj"}});
                game.step(30);
                EXPECT_TRUE(game.shown("YouLost"));
                break;
            case Act::ChooseNormal:
            case Act::ChooseHard:
                game.ask({{"op", "load"}, {"scene", 0}});
                game.step(30);
                game.tap("DugmeSettings");
                game.step(10);
                game.tap("DugmeMath");
                game.step(10);
                game.tap(t.act == Act::ChooseNormal ? "DugmeNormal" : "DugmeHard");
                game.step(10);
                difficulty = t.act == Act::ChooseNormal ? 2 : 3;
                break;
        }
    }
    for (auto& [name, game] : copies) game->ask({{"op", "quit"}});
    copies.clear();

    const json s = stored();
    EXPECT_EQ(s["tezina"], difficulty);
    // Every battle was set up at the easy difficulty: a win counts there
    // whatever another copy chose meanwhile.
    EXPECT_EQ(s["omogucen1"], bestStars > 0 ? 2 : 1);
    EXPECT_EQ(s["omogucen3"], 1);
    EXPECT_FALSE(s.contains("zvezdica31"));
    if (bestStars > 0) {
        EXPECT_EQ(s["zvezdica11"], bestStars);
        EXPECT_EQ(s["high1"], bestScore);
    } else {
        EXPECT_FALSE(s.contains("zvezdica11"));
        EXPECT_FALSE(s.contains("high1"));
    }
    EXPECT_EQ(answersStored(), static_cast<std::size_t>(answers));
}

INSTANTIATE_TEST_SUITE_P(
    TwoCopies, Interleavings,
    ::testing::Values(
        Interleaving{"AWinsThenBWinsSlowly", {{'A', Act::WinFast}, {'B', Act::WinSlow}}},
        Interleaving{"BWinsSlowlyThenAWins", {{'B', Act::WinSlow}, {'A', Act::WinFast}}},
        Interleaving{"AWinsThenBLoses", {{'A', Act::WinFast}, {'B', Act::Lose}}},
        Interleaving{"BLosesThenAWins", {{'B', Act::Lose}, {'A', Act::WinFast}}},
        Interleaving{"AChoosesNormalThenBChoosesHard", {{'A', Act::ChooseNormal}, {'B', Act::ChooseHard}}},
        Interleaving{"BChoosesHardThenAChoosesNormal", {{'B', Act::ChooseHard}, {'A', Act::ChooseNormal}}},
        Interleaving{"AWinsThenBChoosesHard", {{'A', Act::WinFast}, {'B', Act::ChooseHard}}},
        Interleaving{"AChoosesHardThenBWins", {{'A', Act::ChooseHard}, {'B', Act::WinFast}}},
        Interleaving{"BWinsSlowlyThenAChoosesNormalThenBLoses",
                     {{'B', Act::WinSlow}, {'A', Act::ChooseNormal}, {'B', Act::Lose}}}),
    [](const ::testing::TestParamInfo<Interleaving>& info) { return std::string(info.param.name); });

}  // namespace
