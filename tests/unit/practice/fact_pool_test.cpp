// The facts practice draws from, as the levels ask them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "practice/fact_pool.hpp"

namespace {

using progress::Fact;

bool has(const std::vector<Fact>& v, const Fact& f) { return std::find(v.begin(), v.end(), f) != v.end(); }

TEST(PracticeFactPool, TheFactsOfTheLevelsReachedWithTheSwitchedOnOperations) {
    const quiz::Enabled all{true, true, true}, plusOnly{false, false, false};
    const struct {
        const char* what;
        int upTo;
        quiz::Enabled on;
        std::size_t count;
        std::vector<Fact> in, out;
    } cases[] = {
        // 0..11 + 0..11 with twins as one: 12 * 13 / 2.
        {"level 1", 1, all, 78, {{1, 0, 0}, {1, 11, 11}, {1, 3, 9}}, {{1, 9, 3}, {1, 0, 12}, {2, 5, 3}}},
        // Level 3 adds the sums with 12 or 13 (11 + 12 of them), level 4
        // 0..11 - 0..11 built back from the answer (144).
        {"levels 1 to 4", 4, all, 78 + 23 + 144, {{2, 22, 11}, {2, 0, 0}}, {{2, 3, 5}, {2, 23, 12}}},
        // Level 4 with subtraction off asks 0..15 + 0..15 instead, which
        // holds every sum of levels 1 to 3.
        {"levels 1 to 4 without subtraction", 4, plusOnly, 16 * 17 / 2, {{1, 15, 15}}, {{2, 22, 11}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Fact> pool = practice::factsOfLevels(c.upTo, c.on);
        EXPECT_EQ(std::set<Fact>(pool.begin(), pool.end()).size(), pool.size());
        for (const Fact& f : c.in) EXPECT_TRUE(has(pool, f)) << progress::factText(f);
        for (const Fact& f : c.out) EXPECT_FALSE(has(pool, f)) << progress::factText(f);
        EXPECT_EQ(pool.size(), c.count);
    }
}

TEST(PracticeFactPool, MultiplicationAndDivisionAsTheGeneratorMakesThem) {
    const std::vector<Fact> times = practice::factsOfRange(quiz::times(1, 12));
    EXPECT_TRUE(has(times, {3, 9, 12}));
    EXPECT_TRUE(has(times, {3, 11, 11}));
    EXPECT_FALSE(has(times, {3, 10, 12}));  // two numbers of 10 and more, one of 12
    const std::vector<Fact> div = practice::factsOfRange(quiz::divide(1, 12));
    EXPECT_TRUE(has(div, {4, 144, 12}));
    EXPECT_TRUE(has(div, {4, 12, 1}));
    EXPECT_FALSE(has(div, {4, 0, 1}));
    // Level 11 is the first to multiply; levels 1 to 10 never do, with every
    // operation on, and new facts come in level order.
    const std::vector<Fact> upTo11 = practice::factsOfLevels(11, {true, true, true});
    const auto firstTimes = std::find_if(upTo11.begin(), upTo11.end(), [](const Fact& f) { return f.op == 3; });
    ASSERT_NE(firstTimes, upTo11.end());
    EXPECT_TRUE(std::all_of(firstTimes, upTo11.end(), [](const Fact& f) { return f.op == 3; }));
    EXPECT_EQ(*firstTimes, (Fact{3, 1, 1}));
}

}  // namespace
