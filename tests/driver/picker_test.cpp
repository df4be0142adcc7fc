// The game binary with two children on its store starts on the "who is
// playing?" screen; a tap on a card makes that child play, the next start
// begins there again with that child's card marked, and a game with one
// child starts on the menu as it always did.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "driver_process.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

TEST(PickerDriver, TwoChildrenStartOnTheirPicturesOneChildOnTheMenu) {
    const fs::path dir = fs::temp_directory_path() / ("sum-siege-picker-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        DriverProcess game(dir.string());
        game.step(2);
        EXPECT_TRUE(game.shown("PrviEkran"));
        EXPECT_FALSE(game.shown("WhoIsPlaying"));
        game.ask({{"op", "children"}, {"add", {{"name", "Ben"}, {"picture", 4}}}});
        // The menu showing gains the playing child's picture in its corner.
        game.step(2);
        EXPECT_EQ(game.object("DugmeWhoIsPlaying")["texture"], "child_card");
        EXPECT_EQ(game.object("SlikaUUglu")["texture"], "animal_cat");
        game.ask({{"op", "quit"}});
    }
    {
        DriverProcess game(dir.string());
        game.step(2);
        EXPECT_TRUE(game.shown("WhoIsPlaying"));
        EXPECT_FALSE(game.shown("PrviEkran"));
        EXPECT_EQ(game.object("SlikaIgraca2")["texture"], "animal_lion");
        EXPECT_EQ(game.object("ImeIgraca2")["text"], "Ben");
        game.tap("DugmeIgrac2");
        game.step(2);
        EXPECT_EQ(game.state()["child"], 2);
        EXPECT_TRUE(game.shown("PrviEkran"));
        EXPECT_EQ(game.object("SlikaUUglu")["texture"], "animal_lion");
        game.ask({{"op", "quit"}});
    }
    {
        DriverProcess game(dir.string());
        game.step(2);
        EXPECT_TRUE(game.shown("WhoIsPlaying"));
        EXPECT_EQ(game.object("DugmeIgrac2")["texture"], "child_card_current");
        EXPECT_EQ(game.state()["child"], 2);
        game.ask({{"op", "children"}, {"remove", 1}});
        game.ask({{"op", "quit"}});
    }
    {
        DriverProcess game(dir.string());
        game.step(2);
        EXPECT_TRUE(game.shown("PrviEkran"));
        EXPECT_FALSE(game.shown("WhoIsPlaying"));
        EXPECT_EQ(game.state()["child"], 2);
    }
    fs::remove_all(dir);
}

}  // namespace
