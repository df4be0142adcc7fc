// The facts of a program's set, and the fluency rule the parents' scores and
// the order of operations share: quick and right on two different days since
// the last miss or slow answer, twins counted together.

#include <gtest/gtest.h>

#include <set>

#include "practice/fact_sets.hpp"
#include "practice/fluency.hpp"
#include "support/answers.hpp"

namespace {

using learning::Fact;
using state::FactSet;
using testing_support::answer;

constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kNoon = 20'000 * kDay + kDay / 2;

TEST(PracticeFactSets, EachSetHoldsItsFactsOnceEasyFirst) {
    struct Case {
        int op;
        FactSet set;
        std::size_t count;
        Fact first, last;
    };
    const Case cases[] = {
        {1, FactSet::Within10, 36, {1, 0, 0}, {1, 0, 10}}, {2, FactSet::Within10, 66, {2, 0, 0}, {2, 10, 10}},
        {3, FactSet::Within10, 15, {3, 1, 1}, {3, 5, 5}},  {4, FactSet::Within10, 25, {4, 1, 1}, {4, 25, 5}},
        {1, FactSet::To9, 55, {1, 0, 0}, {1, 9, 9}},       {2, FactSet::To9, 100, {2, 0, 0}, {2, 18, 9}},
        {3, FactSet::To9, 45, {3, 1, 1}, {3, 9, 9}},       {4, FactSet::To9, 81, {4, 1, 1}, {4, 81, 9}},
        {1, FactSet::To12, 91, {1, 0, 0}, {1, 12, 12}},    {2, FactSet::To12, 169, {2, 0, 0}, {2, 24, 12}},
        {3, FactSet::To12, 78, {3, 1, 1}, {3, 12, 12}},    {4, FactSet::To12, 144, {4, 1, 1}, {4, 144, 12}},
    };
    for (const Case& c : cases) {
        const std::vector<Fact> facts = practice::factsOf(c.op, c.set);
        const std::set<Fact> distinct(facts.begin(), facts.end());
        EXPECT_EQ(facts.size(), c.count) << c.op << " " << int(c.set);
        EXPECT_EQ(distinct.size(), facts.size()) << c.op << ": a fact twice";
        ASSERT_FALSE(facts.empty());
        EXPECT_EQ(facts.front(), c.first) << c.op << " " << int(c.set);
        EXPECT_EQ(facts.back(), c.last) << c.op << " " << int(c.set);
        int largest = 0;
        for (const Fact& f : facts) {
            EXPECT_TRUE(practice::inSet(f, c.set)) << learning::factText(f);
            if (f.op == 1 || f.op == 3) {
                EXPECT_LE(f.x, f.y) << "twins kept smaller first";
            }
            const int large = practice::partsOf(f).large;
            EXPECT_GE(large, largest) << learning::factText(f) << ": easy to hard";
            largest = large;
        }
    }
    EXPECT_TRUE(practice::factsOf(5, FactSet::To9).empty());
}

TEST(PracticeFactSets, MembershipKeepsFactsOfOtherSetsOut) {
    EXPECT_TRUE(practice::inSet({1, 3, 7}, FactSet::Within10));
    EXPECT_FALSE(practice::inSet({1, 4, 7}, FactSet::Within10)) << "11 is over 10";
    EXPECT_FALSE(practice::inSet({2, 11, 4}, FactSet::Within10));
    EXPECT_TRUE(practice::inSet({2, 17, 8}, FactSet::To9));
    EXPECT_FALSE(practice::inSet({2, 19, 9}, FactSet::To9)) << "10 - is no fact to 9";
    EXPECT_FALSE(practice::inSet({3, 0, 5}, FactSet::To12)) << "no 0 in multiplication";
    EXPECT_FALSE(practice::inSet({4, 35, 0}, FactSet::To12));
    EXPECT_FALSE(practice::inSet({4, 35, 4}, FactSet::To12)) << "not whole";
    EXPECT_TRUE(practice::inSet({4, 132, 11}, FactSet::To12));
    EXPECT_FALSE(practice::inSet({4, 132, 11}, FactSet::To9));
}

TEST(PracticeFluency, QuickAndRightOnTwoDaysSinceTheLastMissOrSlowAnswer) {
    using A = practice::DatedAttempt;
    struct Case {
        const char* what;
        std::vector<A> attempts;
        bool fluent;
    };
    const Case cases[] = {
        {"never answered", {}, false},
        {"one quick answer", {{true, 1000, 1}}, false},
        {"quick many times on one day", {{true, 900, 1}, {true, 900, 1}, {true, 900, 1}}, false},
        {"quick on two days", {{true, 1000, 1}, {true, 2500, 2}}, true},
        {"quick on two days, days apart", {{true, 1000, 1}, {true, 2500, 9}}, true},
        {"a miss after", {{true, 1000, 1}, {true, 1000, 2}, {false, 900, 3}}, false},
        {"slow after", {{true, 1000, 1}, {true, 1000, 2}, {true, 3000, 3}}, false},
        {"a miss before, then two days", {{false, 900, 1}, {true, 900, 2}, {true, 900, 3}}, true},
        {"a miss the same day between", {{true, 900, 1}, {false, 900, 2}, {true, 900, 2}}, false},
        {"slow first, then quick on two days", {{true, 5000, 1}, {true, 900, 1}, {true, 900, 2}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(practice::isFluent(c.attempts, 3000), c.fluent) << c.what;
    EXPECT_TRUE(practice::isFluent({{true, 4500, 1}, {true, 5900, 2}}, 6000)) << "a young child's 6 s";
    EXPECT_FALSE(practice::isFluent({{true, 4500, 1}, {true, 5900, 2}}, 3000));
}

TEST(PracticeFluency, TwinsShareAnswersAndDaysAreTheChildsLocalDays) {
    const Fact f{3, 7, 8};
    // 23:30 and 00:30 local time, an hour apart: two days for the child.
    const std::int64_t lateEvening = 20'000 * kDay + 22 * 3'600'000 + 30 * 60'000;  // 22:30 UTC
    const std::vector<state::AnswerRecord> twoLocalDays = {answer(3, 7, 8, true, 1200, lateEvening, 60),
                                                           answer(3, 8, 7, true, 1200, lateEvening + 3'600'000, 60)};
    EXPECT_EQ(practice::fluentFacts(twoLocalDays, 3000), std::set<Fact>{f});
    const std::vector<state::AnswerRecord> oneLocalDay = {answer(3, 7, 8, true, 1200, lateEvening, -60),
                                                          answer(3, 8, 7, true, 1200, lateEvening + 3'600'000, -60)};
    EXPECT_TRUE(practice::fluentFacts(oneLocalDay, 3000).empty());
}

TEST(PracticeFluency, ScoresEachOperationOfTheProgramAndMovesOnWhenOneIsDone) {
    const state::PracticeProgram program{{3, 1}, FactSet::Within10, 3000};
    std::vector<state::AnswerRecord> history;
    auto quickOnTwoDays = [&](const Fact& f) {
        history.push_back(answer(f.op, f.x, f.y, true, 1500, kNoon));
        history.push_back(answer(f.op, f.x, f.y, true, 1500, kNoon + kDay));
    };
    const std::vector<Fact> times = practice::factsOf(3, FactSet::Within10);
    for (std::size_t i = 0; i + 1 < times.size(); ++i) quickOnTwoDays(times[i]);
    quickOnTwoDays({1, 2, 3});
    quickOnTwoDays({1, 9, 9});  // fluent, but no fact within 10

    auto byOp = practice::programFluency(program, history);
    ASSERT_EQ(byOp.size(), 2u);
    EXPECT_EQ(byOp[0].op, 3);
    EXPECT_EQ(byOp[0].fluent, 14);
    EXPECT_EQ(byOp[0].total, 15);
    EXPECT_EQ(byOp[0].score(), 93) << "rounded down: 100 only when done";
    EXPECT_FALSE(byOp[0].done());
    EXPECT_EQ(byOp[1].fluent, 1);
    EXPECT_EQ(byOp[1].total, 36);
    EXPECT_EQ(practice::currentOperation(byOp), 3);

    quickOnTwoDays(times.back());
    byOp = practice::programFluency(program, history);
    EXPECT_EQ(byOp[0].score(), 100);
    EXPECT_TRUE(byOp[0].done());
    EXPECT_EQ(practice::currentOperation(byOp), 1) << "the next operation in the program's order";

    const Fact& missed = times.front();
    history.push_back(answer(missed.op, missed.x, missed.y, false, 1000, kNoon + 2 * kDay));
    EXPECT_EQ(practice::currentOperation(practice::programFluency(program, history)), 3)
        << "a miss takes the operation back";

    const state::PracticeProgram empty{{1}, FactSet::Within10, 3000};
    EXPECT_EQ(practice::programFluency(empty, std::vector<state::AnswerRecord>{})[0].score(), 0);
}

}  // namespace
