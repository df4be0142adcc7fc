// The stored keys: composite keys built by plain concatenation, no two keys
// of the game alike, the first-run list in its order.

#include <gtest/gtest.h>

#include <set>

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

// Every key the game can write, fixed or built, names one value only.
TEST(Keys, NoTwoKeysOfTheGameCollide) {
    std::vector<std::string> all = {
        std::string(keys::prvi),       std::string(keys::tezina),     std::string(keys::oduzimanje),
        std::string(keys::mnozenje),   std::string(keys::deljenje),   std::string(keys::vibr),
        std::string(keys::zvuk),       std::string(keys::music),      std::string(keys::jezik),
        std::string(keys::prviUlaz),   std::string(keys::tekstzamuziku), std::string(keys::izdruge),
        std::string(keys::izdruge2),   std::string(keys::rbvidea),    std::string(keys::facebook),
        std::string(keys::jzzzz),      std::string(keys::postovao1),  std::string(keys::postovao3),
        std::string(keys::postovao5),  std::string(keys::postovao10), std::string(keys::postovao20),
        std::string(keys::postovao30)};
    for (int d = 1; d <= 3; ++d) {
        all.push_back(keys::nivoKey(d));
        all.push_back(keys::omogucenKey(d));
        for (int level = 1; level <= 30; ++level) all.push_back(keys::zvezdicaKey(d, level));
    }
    for (int level = 1; level <= 30; ++level) all.push_back(keys::highKey(level));

    const std::set<std::string> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), all.size());
    EXPECT_EQ(all.size(), 22u + 3 * 32 + 30);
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
