/*
 * Finds a level's zombie counts by position in the table, so the build fails unless the rows run
 * in order from level 1.
 */
#include "battle/spawn_table.hpp"

namespace battle {
namespace {

constexpr bool levelsRunInOrder() {
    for (std::size_t i = 0; i < kSpawnTable.size(); ++i) {
        if (kSpawnTable[i].level != static_cast<int>(i) + 1) return false;
    }
    return true;
}
static_assert(levelsRunInOrder(), "the spawn table lists levels 1 to 30 in order");

}  // namespace

SpawnCounts spawnCounts(int level) {
    if (level < 1 || level > static_cast<int>(kSpawnTable.size())) return {0, 0, 0};
    // Level 12 reads index 11.
    return kSpawnTable[static_cast<std::size_t>(level - 1)].counts;
}

}  // namespace battle
