#include <gtest/gtest.h>

#include "state/keys.hpp"

namespace {

// The keys another copy of the game must never see lowered: the Unlocked
// counts, the Star keys and the "high" scores of the game's own levels and
// difficulties, and nothing else.
TEST(OnlyGrows, TheUnlockedCountsStarKeysAndScoresOfRealLevels) {
    struct Case {
        std::string key;
        bool grows;
    } cases[] = {
        {state::keys::omogucenKey(1), true}, {state::keys::omogucenKey(3), true},
        {state::keys::zvezdicaKey(1, 1), true}, {state::keys::zvezdicaKey(2, 30), true},
        {state::keys::zvezdicaKey(1, 15), true}, {state::keys::highKey(1), true}, {state::keys::highKey(30), true},
        {"omogucen0", false}, {"omogucen4", false}, {"omogucen", false}, {"omogucen12", false},
        {"zvezdica1", false}, {"zvezdica10", false}, {"zvezdica131", false}, {"zvezdica41", false},
        {"zvezdica101", false}, {"high0", false}, {"high31", false}, {"high07", false}, {"high", false},
        {"highx", false}, {state::keys::nivoKey(1), false}, {"tezina", false}, {"music", false},
    };
    for (const Case& c : cases) EXPECT_EQ(state::keys::onlyGrows(c.key), c.grows) << c.key;
}

}  // namespace
