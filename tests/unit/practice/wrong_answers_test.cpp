// Wrong answers that teach: the mistakes of a fact as a table, then every
// fact any level asks swept for the rules of the buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "practice/fact_sets.hpp"
#include "practice/wrong_answers.hpp"

namespace {

using learning::Fact;

TEST(PracticeWrongAnswers, TheMistakesChildrenMakeWithEachFact) {
    const struct {
        Fact fact;
        std::vector<int> mistakes;
    } cases[] = {
        // neighbouring products, the sum, the digits swapped
        {{3, 7, 8}, {48, 64, 49, 63, 15, 65}},
        {{3, 1, 1}, {0, 2}},            // 1 x 2 and 1 + 1 are the same mistake
        {{3, 6, 6}, {30, 42, 12, 63}},  // 6 x 5 and 5 x 6 once each
        // one off, ten off, the digits swapped
        {{1, 7, 8}, {14, 16, 5, 25, 51}},
        {{1, 0, 0}, {1, 10}},
        {{1, 5, 6}, {10, 12, 1, 21}},  // 11 swapped is itself
        // and the column slip and the sum for subtraction
        {{2, 52, 17}, {34, 36, 25, 45, 53, 69}},
        {{2, 3, 3}, {1, 10, 6}},  // 0: no -1, nor -10; 3 + 3 = 6
        // one off, swapped digits, the difference for division
        {{4, 36, 4}, {8, 10, 32}},
        {{4, 2, 2}, {0, 2}},  // 1: 2 - 2 = 0 is already there
        {{4, 144, 12}, {11, 13, 21, 132}},
        {{4, 1, 1}, {0, 2}},  // 1 - 1 = 0 once
    };
    for (const auto& c : cases) {
        std::vector<int> got = practice::mistakesOf(c.fact);
        std::vector<int> want = c.mistakes;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << learning::factText(c.fact);
    }
}

TEST(PracticeWrongAnswers, EveryFactOfEveryProgramGetsThreeDifferentButtonsNoneBelowZero) {
    std::vector<Fact> all;
    for (int op = 1; op <= 4; ++op) {
        const std::vector<Fact> set = practice::factsOf(op, state::FactSet::To12);
        all.insert(all.end(), set.begin(), set.end());
    }
    ASSERT_EQ(all.size(), 91u + 169u + 78u + 144u);
    eng::Random rng(19);
    std::set<int> opsSeen;
    for (const Fact& f : all) {
        SCOPED_TRACE(learning::factText(f));
        opsSeen.insert(f.op);
        const int r = learning::answerOf(f);
        const std::vector<int> m = practice::mistakesOf(f);
        ASSERT_GE(m.size(), 2u);
        for (const int v : m) {
            EXPECT_GE(v, 0);
            EXPECT_NE(v, r);
        }
        EXPECT_EQ(std::set<int>(m.begin(), m.end()).size(), m.size());
        for (int draw = 0; draw < 4; ++draw) {
            const quiz::Question q = practice::questionFor(f, rng);
            ASSERT_GE(q.pozGenerisanogResenja, 0);
            ASSERT_LE(q.pozGenerisanogResenja, 2);
            EXPECT_EQ(q.values[static_cast<std::size_t>(q.pozGenerisanogResenja)], r);
            EXPECT_EQ(std::set<int>(q.values.begin(), q.values.end()).size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(q.answers[i], std::to_string(q.values[i]));
                if (q.values[i] != r) {
                    EXPECT_NE(std::find(m.begin(), m.end(), q.values[i]), m.end());
                }
            }
            EXPECT_EQ(learning::answerOf({q.op, q.x, q.y}), r);  // either way round
        }
    }
    EXPECT_EQ(opsSeen, (std::set<int>{1, 2, 3, 4}));
}

TEST(PracticeWrongAnswers, EachMistakeAndEachButtonAndBothWaysRoundComeUp) {
    eng::Random rng(7);
    const Fact f{3, 7, 8};
    std::set<int> wrong, places;
    std::set<std::string> boards;
    for (int i = 0; i < 400; ++i) {
        const quiz::Question q = practice::questionFor(f, rng);
        places.insert(q.pozGenerisanogResenja);
        boards.insert(q.jednacina);
        for (const int v : q.values)
            if (v != 56) wrong.insert(v);
    }
    EXPECT_EQ(wrong, (std::set<int>{48, 64, 49, 63, 15, 65}));
    EXPECT_EQ(places, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(boards, (std::set<std::string>{"7 x 8", "8 x 7"}));
}

}  // namespace
