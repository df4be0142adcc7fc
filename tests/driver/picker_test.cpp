// The game binary with two children on its store starts on the "who is
// playing?" screen; a tap on a card makes that child play, the next start
// begins there again with that child's card marked, and a game with one
// child starts on the menu as it always did. Two windows on one store each
// play the child chosen in them, and each one's corner shows that child.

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

// Window one plays the first child, window two then chooses the second: each
// window's corner and picker keep showing the child that window plays, and
// only the next start opens on the second child.
TEST(PickerDriver, EachWindowShowsTheChildItPlays) {
    const fs::path dir = fs::temp_directory_path() / ("sum-siege-two-windows-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        DriverProcess setup(dir.string());
        setup.ask({{"op", "children"}, {"add", {{"name", "Olly"}, {"picture", 5}}}});
        setup.ask({{"op", "quit"}});
    }
    {
        DriverProcess one(dir.string()), two(dir.string());
        one.step(2);
        two.step(2);
        ASSERT_TRUE(one.shown("WhoIsPlaying"));
        ASSERT_TRUE(two.shown("WhoIsPlaying"));
        one.tap("DugmeIgrac1");
        one.step(2);
        two.tap("DugmeIgrac2");
        two.step(2);
        one.step(4);  // window one takes in window two's choice
        EXPECT_EQ(one.state()["child"], 1);
        EXPECT_EQ(two.state()["child"], 2);
        EXPECT_EQ(one.object("SlikaUUglu")["texture"], "animal_cat");
        EXPECT_EQ(two.object("SlikaUUglu")["texture"], "animal_owl");
        // Opened from the corner, window one's picker marks the child it plays.
        one.tap("DugmeWhoIsPlaying");
        one.step(2);
        ASSERT_TRUE(one.shown("WhoIsPlaying"));
        EXPECT_EQ(one.object("DugmeIgrac1")["texture"], "child_card_current");
        EXPECT_EQ(one.object("DugmeIgrac2")["texture"], "child_card");
        one.ask({{"op", "quit"}});
        two.ask({{"op", "quit"}});
    }
    {
        DriverProcess next(dir.string());
        next.step(2);
        EXPECT_EQ(next.state()["child"], 2) << "the last choice is what the next start opens on";
        EXPECT_EQ(next.object("DugmeIgrac2")["texture"], "child_card_current");
    }
    fs::remove_all(dir);
}

}  // namespace
