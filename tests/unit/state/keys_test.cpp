// The stored keys: composite keys built by plain concatenation, no two keys
// of the game alike, the first-run list in its order.

#include <gtest/gtest.h>

#include <iterator>
#include <set>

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
    const std::vector<std::string> expected = {
        std::string(keys::prvi),     std::string(keys::oduzimanje), std::string(keys::mnozenje),
        std::string(keys::deljenje), keys::omogucenKey(1),          keys::omogucenKey(2),
        keys::omogucenKey(3),        keys::nivoKey(1),              keys::nivoKey(2),
        keys::nivoKey(3),            std::string(keys::zvuk),       std::string(keys::music),
        std::string(keys::vibr),     std::string(keys::tezina)};
    const std::vector<std::string> got(keys::firstRunKeys.begin(), keys::firstRunKeys.end());
    EXPECT_EQ(got, expected);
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
