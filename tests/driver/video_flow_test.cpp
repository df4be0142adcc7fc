// A rewarded video from the offer to the sound coming back, through the
// driver: a won level with a video gate pending, the plug-in's messages
// around the video, the battle reloaded for the next level while the sound is
// still off, and the volume from before the video restored afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "driver_process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

class VideoFlowTest : public ::testing::Test {
protected:
    static json say(DriverProcess& game, const std::string& message, const std::string& text = "") {
        return game.ask({{"op", "message"}, {"object", "Komunikacija_skripta"}, {"name", message}, {"arg", text}});
    }
    static float volume(DriverProcess& game) { return game.state()["masterVolume"].get<float>(); }

    static void playToVictory(DriverProcess& game) {
        for (int guard = 0; guard < 400 && !game.shown("HolderYouWon"); ++guard) {
            json g = game.object("Generate")["fields"]["Generate"];
            if (!g["dozvola"].get<bool>() || !game.shown("HolderZaTablu")) {
                game.step(6);
                continue;
            }
            game.step(10);
            game.tap("rez" + std::to_string(g["pozGenerisanogResenja"].get<int>() + 1) + "dugme");
            game.step(4);
        }
        ASSERT_TRUE(game.shown("HolderYouWon"));
    }

    testing_support::TempDir tmp{"video"};
    const fs::path dir = tmp.path();
};

TEST_F(VideoFlowTest, TheSoundComesBackAtItsLevelAfterTheRewardReloadsTheBattle) {
    for (const char* video : {"Odgledan_Video", "ZavrsenVideo", "Greska_Video"}) {
        SCOPED_TRACE(video);
        fs::remove_all(dir);
        fs::create_directories(dir);
        DriverProcess game(dir.string());
        game.ask({{"op", "prefs"},
                  {"set", {{"prvi", 1}, {"tezina", 1}, {"nivo1", 5}, {"omogucen1", 5}, {"music", 1}, {"zvuk", 1},
                           {"jezik", "local_en"}, {"prviUlaz", "aaa"}}}});
        game.ask({{"op", "load"}, {"scene", 1}});
        say(game, "OnlineDaNe", "da");
        ASSERT_FLOAT_EQ(volume(game), 1.0f);

        // The offer: level 5 won online leaves a video gate pending.
        playToVictory(game);
        game.step(400);
        json lines = game.ask({{"op", "log"}})["lines"];
        EXPECT_NE(std::find(lines.begin(), lines.end(), "treba da gleda video"), lines.end());
        EXPECT_FALSE(game.prefs({"rbvidea"})["rbvidea"].is_null()) << "a gate is pending";

        // The video: the plug-in mutes the game and covers the screen.
        say(game, "UgasiZvukVideo");
        EXPECT_FLOAT_EQ(volume(game), 0.0f);
        say(game, "Prikazan");
        EXPECT_TRUE(game.shown("kolajder"));
        // Watched: the reward starts level 6 by reloading the battle.
        EXPECT_TRUE(say(game, video)["delivered"].get<bool>());
        game.step(2);
        EXPECT_EQ(game.object("Generate")["fields"]["Generate"]["nivo"], 6);
        EXPECT_FALSE(game.shown("HolderYouWon"));
        const bool restoresAtOnce = std::string(video) == "Greska_Video";
        EXPECT_FLOAT_EQ(volume(game), restoresAtOnce ? 1.0f : 0.0f) << "the video may still be closing";
        // The new battle's receiver keeps the volume from before the video.
        EXPECT_FLOAT_EQ(game.object("Komunikacija_skripta")["fields"]["Komunikacija"]["volume"].get<float>(), 1.0f);

        // The plug-in closes the video and gives the sound back.
        say(game, "Sklonjen");
        say(game, "VratiZvukPosleVidea");
        EXPECT_FLOAT_EQ(volume(game), 1.0f);
        EXPECT_FALSE(game.shown("kolajder"));
        // And the sound stays: the next level's start does not mute it again.
        game.ask({{"op", "load"}, {"scene", 1}});
        EXPECT_FLOAT_EQ(volume(game), 1.0f);
        game.ask({{"op", "quit"}});
    }
}

}  // namespace
