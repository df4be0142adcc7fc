// The stored keys: composite keys built by plain concatenation, no two keys
// of the game alike, the first-run list in its order, each key the child's
// or the device's, and another child's keys clear of the game's.

#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "children/key_routing.hpp"
#include "eng/device.hpp"
#include "results/unlocks.hpp"
#include "state/keys.hpp"

namespace {

namespace keys = state::keys;

TEST(Keys, CompositeKeysAreThePrefixAndTheDecimalNumbers) {
    struct Case {
        std::string built, expected;
    };
    const std::vector<Case> cases = {
        {keys::nivoKey(1), "nivo1"},
        {keys::nivoKey(3), "nivo3"},
        {keys::omogucenKey(2), "omogucen2"},
        {keys::zvezdicaKey(1, 5), "zvezdica15"},
        {keys::zvezdicaKey(1, 1), "zvezdica11"},
        {keys::zvezdicaKey(1, 15), "zvezdica115"},
        {keys::zvezdicaKey(2, 30), "zvezdica230"},
        {keys::zvezdicaKey(3, 10), "zvezdica310"},
        {keys::highKey(7), "high7"},
        {keys::highKey(30), "high30"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

// Every key the game can write: the fixed keys as the game defines them, the
// composite keys of every difficulty and level, and the window's keys.
std::vector<std::string> everyKey() {
    std::vector<std::string> all(std::begin(keys::fixedKeys), std::end(keys::fixedKeys));
    for (int d = 1; results::validDifficulty(d); ++d) {
        all.push_back(keys::nivoKey(d));
        all.push_back(keys::omogucenKey(d));
        for (int level = 1; level <= results::kLevelsPerDifficulty; ++level)
            all.push_back(keys::zvezdicaKey(d, level));
    }
    for (int level = 1; level <= results::kLevelsPerDifficulty; ++level) all.push_back(keys::highKey(level));
    for (const char* k : {eng::Display::kWidthKey, eng::Display::kHeightKey, eng::Display::kFullscreenKey})
        all.emplace_back(k);
    return all;
}

// No two of them name the same value.
TEST(Keys, NoTwoKeysOfTheGameCollide) {
    const std::vector<std::string> all = everyKey();
    std::set<std::string> seen;
    for (const auto& k : all) EXPECT_TRUE(seen.insert(k).second) << "two keys are both \"" << k << "\"";
}

TEST(Keys, FirstRunKeysInTheirWritingOrder) {
    // The stored texts themselves: a renamed constant or a changed key text
    // would strand every device's first-run progress.
    const std::vector<std::string> expected = {"prvi",      "oduzimanje", "mnozenje", "deljenje", "omogucen1",
                                               "omogucen2", "omogucen3",  "nivo1",    "nivo2",    "nivo3",
                                               "zvuk",      "music",      "vibr",     "tezina"};
    const std::vector<std::string> got(keys::firstRunKeys.begin(), keys::firstRunKeys.end());
    EXPECT_EQ(got, expected);
}

// Which keys follow the child playing and which stay the device's, as a
// parent expects: a child's levels, stars, scores, difficulty, operations and
// the grown-up's settings for them are the child's; sound, music, vibration,
// the language, the window and the first-run marker are the device's.
TEST(Keys, EachKeyBelongsToTheChildOrToTheDevice) {
    for (const std::string& k : everyKey()) {
        const bool device = k == "prvi" || k == "prviUlaz" || k == "zvuk" || k == "music" || k == "vibr" ||
                            k == "jezik" || k == "tekstzamuziku" || k == "facebook" || k == "jzzzz" ||
                            k.rfind("desktop.", 0) == 0;
        EXPECT_EQ(children::isProgressKey(k), !device) << "\"" << k << "\"";
    }
    for (const char* list : {"children.list", "children.current", "children.2.name", "child2.nivo1"})
        EXPECT_FALSE(children::isProgressKey(list)) << list;
}

// Another child's copy of a key never lands on a key of the game, and reads
// back as that child's key; the first child's stays where it always was.
TEST(Keys, AnotherChildsKeysNeverClashWithTheGamesKeys) {
    const std::vector<std::string> all = everyKey();
    const std::set<std::string> game(all.begin(), all.end());
    for (const std::string& k : all) {
        if (!children::isProgressKey(k)) continue;
        EXPECT_EQ(children::storedKey(k, 1, 1), k);
        const std::string other = children::storedKey(k, 12, 1);
        EXPECT_EQ(game.count(other), 0u) << other;
        const auto back = children::splitChildKey(other);
        ASSERT_TRUE(back) << other;
        EXPECT_EQ(back->id, 12);
        EXPECT_EQ(back->key, k);
        EXPECT_FALSE(children::splitChildKey(k)) << k;
        // A key that only rises keeps rising under any child's name.
        EXPECT_EQ(children::onlyRises(other), keys::onlyRises(k)) << k;
    }
}

TEST(Keys, LanguageKeysAreTwentyDistinctTablesEnglishFirst) {
    const std::set<std::string_view> distinct(keys::languageKeys.begin(), keys::languageKeys.end());
    EXPECT_EQ(distinct.size(), 20u);
    EXPECT_EQ(keys::languageKeys.front(), "local_en");
    EXPECT_EQ(keys::languageKeys.back(), "local_vm");
    for (auto key : keys::languageKeys) {
        EXPECT_EQ(key.substr(0, 6), "local_") << key;
        EXPECT_EQ(key.size(), 8u) << key;
    }
}

}  // namespace
