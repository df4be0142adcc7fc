/*
 * Checks the zombie counts of levels 1 to 30 against the hits the quiz asks for, and pins the
 * smallest and largest rows.
 */
#include "battle/spawn_table.hpp"

#include <gtest/gtest.h>

#include <string>

#include "quiz/level_table.hpp"

namespace battle {
namespace {

TEST(SpawnTable, EveryLevelIsWonExactlyWhenItsLastZombieFalls) {
    for (int level = 1; level <= 30; ++level) {
        const SpawnCounts c = spawnCounts(level);
        // Each kind counts as often as it must be hit: level 30, with 0, 4 and 4, needs 4 * 2 + 4
        // * 3 = 20.
        const int hits = c.ordinary + 2 * c.twoHit + 3 * c.threeHit;
        // The three switches must not change the number of hits.
        for (bool on : {true, false}) {
            EXPECT_EQ(quiz::configureLevel(level, {on, on, on}).potrebnotacnih, hits) << "level " << level;
        }
    }
}

TEST(SpawnTable, RowSizesAndSorts) {
    EXPECT_EQ(spawnCounts(1), (SpawnCounts{10, 0, 0}));
    EXPECT_EQ(spawnCounts(30), (SpawnCounts{0, 4, 4}));
    int smallest = 100, largest = 0;
    std::string smallestAt, largestAt;
    for (int level = 1; level <= 30; ++level) {
        const int total = spawnCounts(level).total();
        // A new smallest total empties the list, then the next line adds the level; a tie only
        // adds.
        if (total < smallest) smallest = total, smallestAt.clear();
        if (total == smallest) smallestAt += " " + std::to_string(level);
        if (total > largest) largest = total, largestAt.clear();
        if (total == largest) largestAt += " " + std::to_string(level);
    }
    EXPECT_EQ(smallest, 7);
    EXPECT_EQ(smallestAt, " 13 29");
    EXPECT_EQ(largest, 12);
    EXPECT_EQ(largestAt, " 10 23");
}

TEST(SpawnTable, LevelOutsideOneToThirtyHasNoZombies) {
    for (int level : {0, -1, 31, 1000}) EXPECT_EQ(spawnCounts(level).total(), 0) << level;
}

}  // namespace
}  // namespace battle
