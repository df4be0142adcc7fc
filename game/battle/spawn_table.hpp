#pragma once
// How many zombies of each sort a level's row has. Ordinary zombies (kinds 1-3)
// fall to one hit, kinds 6-7 to two and kinds 4-5 to three, so a level's
// required right answers equal ordinary + 2 * twoHit + 3 * threeHit.

#include <array>

namespace battle {

struct SpawnCounts {
    int ordinary;  // kinds 1-3
    int twoHit;    // kinds 6-7
    int threeHit;  // kinds 4-5
    constexpr int total() const { return ordinary + twoHit + threeHit; }
    friend constexpr bool operator==(const SpawnCounts&, const SpawnCounts&) = default;
};

struct SpawnRow {
    int level;
    SpawnCounts counts;
};

inline constexpr std::array<SpawnRow, 30> kSpawnTable{{
    // level, {kinds 1-3, kinds 6-7, kinds 4-5}
    {1, {10, 0, 0}},
    {2, {9, 1, 0}},
    {3, {8, 2, 0}},
    {4, {7, 1, 0}},
    {5, {9, 2, 0}},
    {6, {8, 1, 0}},
    {7, {9, 1, 0}},
    {8, {8, 3, 0}},
    {9, {6, 3, 0}},
    {10, {9, 3, 0}},
    {11, {8, 1, 0}},
    {12, {9, 1, 1}},
    {13, {5, 1, 1}},
    {14, {5, 2, 1}},
    {15, {9, 1, 0}},
    {16, {7, 3, 0}},
    {17, {8, 2, 1}},
    {18, {8, 3, 0}},
    {19, {9, 2, 0}},
    {20, {8, 2, 1}},
    {21, {8, 1, 0}},
    {22, {7, 2, 2}},
    {23, {7, 3, 2}},
    {24, {7, 3, 1}},
    {25, {5, 2, 1}},
    {26, {5, 3, 3}},
    {27, {3, 3, 3}},
    {28, {2, 3, 3}},
    {29, {1, 3, 3}},
    {30, {0, 4, 4}},
}};

// The counts of a level; a level outside 1..30 has no zombies.
SpawnCounts spawnCounts(int level);

}  // namespace battle
