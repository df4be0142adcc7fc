// Whole levels played through the driver the way a person plays them: read
// the board, tap the right button, wait for the next question; then the
// victory screen's buttons, a lost level, a pause, a resume and a quit.

#include <gtest/gtest.h>

#include <filesystem>

#include "driver_process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

class PlayTest : public ::testing::Test {
protected:
    // A store as the game leaves it after its first start.
    static json installed(int tezina, int nivo, int omogucen) {
        json store = {{"prvi", 1},      {"oduzimanje", 1}, {"mnozenje", 1},     {"deljenje", 1},
                      {"omogucen1", 1}, {"omogucen2", 1},  {"omogucen3", 1},    {"nivo1", 1},
                      {"nivo2", 1},     {"nivo3", 1},      {"zvuk", 1},         {"music", 1},
                      {"vibr", 1},      {"tezina", tezina}, {"jezik", "local_en"}, {"prviUlaz", "aaa"}};
        store["nivo" + std::to_string(tezina)] = nivo;
        store["omogucen" + std::to_string(tezina)] = omogucen;
        return store;
    }

    // Answers right, quickly, until the level is won; returns the answers given.
    int playToVictory(DriverProcess& game) {
        int answers = 0;
        for (int guard = 0; guard < 400 && !game.shown("HolderYouWon"); ++guard) {
            json g = game.object("Generate")["fields"]["Generate"];
            if (!g["dozvola"].get<bool>() || !game.shown("HolderZaTablu")) {
                game.step(6);
                continue;
            }
            int right = g["pozGenerisanogResenja"].get<int>();
            // The button shows the right answer: what a player reads.
            json button = game.object("rez" + std::to_string(right + 1) + "tekst");
            EXPECT_EQ(button["text"].get<std::string>(), std::to_string(g["rezultat"].get<int>()));
            game.step(20);  // a third of a second to think
            game.tap("rez" + std::to_string(right + 1) + "dugme");
            ++answers;
            game.step(4);
        }
        return answers;
    }

    testing_support::TempDir tmp{"play"};
    const fs::path dir = tmp.path();
};

TEST_F(PlayTest, ALevelIsWonThenNextLevelRestartAndMenuStoreWhatTheyShould) {
    DriverProcess game(dir.string());
    game.ask({{"op", "prefs"}, {"set", installed(1, 1, 1)}});
    game.ask({{"op", "load"}, {"scene", 1}});
    json g = game.object("Generate")["fields"]["Generate"];
    ASSERT_EQ(g["nivo"], 1);
    const int needed = g["potrebnotacnih"].get<int>();

    EXPECT_EQ(playToVictory(game), needed);
    ASSERT_TRUE(game.shown("HolderYouWon"));
    game.step(360);  // the star reveal
    g = game.object("Generate")["fields"]["Generate"];
    const int score = g["skor"].get<int>();
    json stored = game.prefs({"omogucen1", "zvezdica11", "high1", "nivo1"});
    EXPECT_EQ(stored["omogucen1"], 2);
    EXPECT_EQ(stored["high1"], score);
    EXPECT_EQ(stored["nivo1"], 1);
    // Fast answers: 15 or 20 points each, far above the three-star mark of level 1.
    EXPECT_EQ(stored["zvezdica11"], 3);
    EXPECT_EQ(game.state()["timeScale"], 0.0);

    // Restart: the same level again, nothing stored.
    game.tap("DugmeRestart");
    EXPECT_EQ(game.state()["scene"], 1);
    EXPECT_EQ(game.object("Generate")["fields"]["Generate"]["nivo"], 1);
    EXPECT_EQ(game.prefs({"nivo1"})["nivo1"], 1);

    // Win again, then next level: level 2 is played.
    playToVictory(game);
    game.step(360);
    game.tap("DugmeNextLevel");
    EXPECT_EQ(game.state()["scene"], 1);
    EXPECT_EQ(game.state()["timeScale"], 1.0);
    EXPECT_EQ(game.prefs({"nivo1"})["nivo1"], 2);
    EXPECT_EQ(game.object("Generate")["fields"]["Generate"]["nivo"], 2);

    // Win level 2 and go to the menu: both return flags are stored as it leaves.
    playToVictory(game);
    game.step(360);
    game.ask({{"op", "frame"}, {"pointer", "down"}, {"object", "DugmeMenu"}});
    json flags = game.prefs({"izdruge", "izdruge2", "omogucen1"});
    EXPECT_EQ(flags["izdruge"], 1);
    EXPECT_EQ(flags["izdruge2"], 1);
    EXPECT_EQ(flags["omogucen1"], 3);
    game.step(2);
    EXPECT_EQ(game.state()["scene"], 0);
    // The menu consumed both flags on its first frame.
    flags = game.prefs({"izdruge", "izdruge2"});
    EXPECT_EQ(flags["izdruge"], 0);
    EXPECT_EQ(flags["izdruge2"], 0);
}

TEST_F(PlayTest, ALostLevelAPauseAResumeAndAQuit) {
    DriverProcess game(dir.string());
    game.ask({{"op", "prefs"}, {"set", installed(3, 30, 30)}});
    game.ask({{"op", "load"}, {"scene", 1}});

    // Pause with the back key: time stops; resume asks a new question.
    game.ask({{"op", "key"}, {"key", "escape"}});
    EXPECT_TRUE(game.shown("HolderPauza"));
    EXPECT_EQ(game.state()["timeScale"], 0.0);
    const double frozen = game.state()["time"].get<double>();
    game.step(60);
    EXPECT_EQ(game.state()["time"].get<double>(), frozen);
    const int before = game.object("Generate")["fields"]["Generate"]["brojklikova"].get<int>();
    game.tap("DugmeResume");
    EXPECT_FALSE(game.shown("HolderPauza"));
    EXPECT_EQ(game.state()["timeScale"], 1.0);
    EXPECT_EQ(game.object("Generate")["fields"]["Generate"]["brojklikova"].get<int>(), before + 1);

    // Nobody answers: the zombies reach the hero and the level is lost.
    for (int i = 0; i < 120 && !game.shown("YouLost"); ++i) game.step(30);
    ASSERT_TRUE(game.shown("YouLost"));
    EXPECT_EQ(game.state()["timeScale"], 0.0);
    json kept = game.prefs({"nivo3", "omogucen3"});
    EXPECT_EQ(kept["nivo3"], 30);
    EXPECT_EQ(kept["omogucen3"], 30);

    // Restart the lost level, pause again and quit to the menu.
    game.tap("DugmeRestart");
    EXPECT_EQ(game.state()["scene"], 1);
    EXPECT_FALSE(game.shown("YouLost"));
    game.ask({{"op", "key"}, {"key", "escape"}});
    game.tap("DugmeQuit");
    EXPECT_TRUE(game.shown("HolderQuit"));
    EXPECT_FALSE(game.shown("HolderPauza"));
    EXPECT_EQ(game.state()["timeScale"], 0.0);
    game.ask({{"op", "frame"}, {"pointer", "down"}, {"object", "DugmeYes"}});
    json flags = game.prefs({"izdruge", "izdruge2"});
    EXPECT_EQ(flags["izdruge"], 1);
    EXPECT_EQ(flags["izdruge2"], 1);
    game.step(1);
    EXPECT_EQ(game.state()["scene"], 0);
    EXPECT_EQ(game.state()["timeScale"], 1.0);

    // The back key in the menu ends the game.
    game.ask({{"op", "key"}, {"key", "escape"}});
    EXPECT_TRUE(game.state()["quit"].get<bool>());
}

}  // namespace
