// A store full of values the game never writes (out of range, the wrong type,
// the extremes of a 32-bit integer) must not crash either scene, and the game
// must not overwrite the player's progress keys just by running.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/scene_fixture.hpp"

namespace {

using testing_support::SceneRun;

const std::vector<std::string> kIntKeys = {
    "prvi",     "tezina",    "nivo1",     "nivo2",      "nivo3",       "omogucen1",  "omogucen2",
    "omogucen3", "oduzimanje", "mnozenje", "deljenje",  "vibr",        "zvuk",       "music",
    "izdruge",  "izdruge2",  "jzzzz",     "zvezdica11", "zvezdica12",  "zvezdica230", "facebook"};

void fill(SceneRun& run, int value) {
    for (const auto& k : kIntKeys) run.prefs.setInt(k, value);
    run.prefs.setString("jezik", "../../../etc/passwd");
    run.prefs.setString("tekstzamuziku", std::string(5000, 'M'));
    run.prefs.setString("prviUlaz", "aaa");
}

// Taps every part of the screen on a coarse grid, a frame apart.
void tapEverywhere(SceneRun& run) {
    for (int y = 40; y < 1080; y += 180)
        for (int x = 40; x < 1920; x += 240) run.tap(eng::Vec2{static_cast<float>(x), static_cast<float>(y)});
}

TEST(HostileStore, BothScenesRunAndKeepTheProgressKeys) {
    for (int value : {INT_MIN, -1, 0, 31, 1000, INT_MAX}) {
        SCOPED_TRACE("every key holds " + std::to_string(value));
        SceneRun run;
        fill(run, value);
        const auto progress = [&] {
            std::vector<std::optional<std::int32_t>> v;
            for (const char* k : {"nivo1", "nivo2", "nivo3", "omogucen1", "omogucen2", "omogucen3", "zvezdica11",
                                  "zvezdica230"})
                v.push_back(run.prefs.findInt(k));
            return v;
        };
        const auto before = progress();

        run.load(scenes::kMenuScene);
        run.seconds(1);
        EXPECT_EQ(progress(), before);

        run.load(scenes::kBattleScene);
        run.seconds(2);
        EXPECT_EQ(run.engine.sceneIndex(), scenes::kBattleScene);
        EXPECT_EQ(progress(), before);
        // The board still shows a well-formed question.
        eng::GameObject* board = run.any("jednacina");
        ASSERT_NE(board, nullptr);
        EXPECT_FALSE(board->text()->text.empty());

        // Tapping around the battle and the menu stays safe (it may leave the
        // scene, restart or win nothing; it must not crash).
        tapEverywhere(run);
        run.seconds(1);
        EXPECT_GE(run.engine.sceneIndex(), 0);
    }
}

TEST(HostileStore, WrongTypesReadAsMissing) {
    SceneRun run;
    for (const auto& k : kIntKeys) run.prefs.setString(k, "not a number");
    run.prefs.setInt("jezik", 7);
    run.load(scenes::kMenuScene);
    run.seconds(0.5);
    // "prvi" is present (as text), so this is no first start: nothing is
    // written over the unreadable values, and they stay as they were.
    EXPECT_EQ(run.prefs.findString("tezina"), std::optional<std::string>("not a number"));
    EXPECT_EQ(run.prefs.findString("omogucen1"), std::optional<std::string>("not a number"));
    EXPECT_FALSE(run.prefs.findInt("tezina").has_value());
    run.load(scenes::kBattleScene);
    run.seconds(1);
    EXPECT_FALSE(run.any("jednacina")->text()->text.empty());
}

}  // namespace
