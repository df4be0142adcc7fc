// What a session made grow: a fact is stronger when its memory holds longer
// than before (a miss shortens it), or when it was first met and last
// answered right and quick; the score that rose most is named.

#include <gtest/gtest.h>

#include "practice/session_growth.hpp"

namespace {

using practice::Clock;
using practice::Grade;
using practice::MemoryBook;

constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kNoon = 20'000 * kDay + kDay / 2;

TEST(SessionGrowth, AFactIsStrongerWhenItsMemoryHoldsLonger) {
    MemoryBook start;
    const learning::Fact known{1, 3, 4}, missed{1, 2, 5}, slow{1, 1, 6};
    for (const auto& f : {known, missed, slow}) start.apply(f, Grade::Good, {kNoon - 3 * kDay, 0});
    struct Case {
        const char* what;
        learning::Fact fact;
        Grade grade;
        bool stronger;
    };
    for (const Case c : {Case{"a known fact right again, days later", known, Grade::Good, true},
                         Case{"a known fact missed", missed, Grade::Again, false},
                         Case{"a new fact right and quick", {1, 0, 9}, Grade::Good, true},
                         Case{"a new fact missed", {1, 4, 4}, Grade::Again, false}}) {
        SCOPED_TRACE(c.what);
        MemoryBook end = start;
        end.apply(c.fact, c.grade, {kNoon, 0});
        EXPECT_EQ(practice::factsStronger(start, end), c.stronger ? 1 : 0);
    }
    EXPECT_EQ(practice::factsStronger(start, start), 0);
}

TEST(SessionGrowth, TheScoreThatRoseMostIsNamed) {
    using F = practice::OperationFluency;
    const std::vector<F> start = {{1, 10, 36}, {2, 0, 66}, {3, 5, 15}};
    EXPECT_FALSE(practice::biggestRise(start, start));
    const auto rise = practice::biggestRise(start, {{1, 12, 36}, {2, 30, 66}, {3, 4, 15}});
    ASSERT_TRUE(rise);
    EXPECT_EQ(rise->op, 2);
    EXPECT_EQ(rise->from, 0);
    EXPECT_EQ(rise->to, 45);
}

}  // namespace
