// Mastery per fact: the four states from small histories, twins of + and x
// counted together, and the figures per fact.

#include <gtest/gtest.h>

#include "learning/mastery.hpp"
#include "support/answers.hpp"

namespace {

using testing_support::answer;
using learning::Attempt;
using learning::FactState;

constexpr int kQuick = 1200;
constexpr int kSlow = 4500;

struct StateCase {
    const char* what;
    std::vector<Attempt> attempts;  // oldest first
    FactState expected;
};

TEST(MasteryState, FromTheLastFourAttempts) {
    const StateCase cases[] = {
        {"never asked", {}, FactState::NotSeen},
        {"one quick right answer is not enough", {{true, kQuick}}, FactState::Learning},
        {"one wrong answer", {{false, kQuick}}, FactState::Learning},
        {"two quick right", {{true, kQuick}, {true, kQuick}}, FactState::Shaky},
        {"three quick right", {{true, kQuick}, {true, kQuick}, {true, kQuick}}, FactState::Known},
        {"three right of four, the miss first",
         {{false, kQuick}, {true, kQuick}, {true, kQuick}, {true, kQuick}},
         FactState::Known},
        {"three right of four, the miss last",
         {{true, kQuick}, {true, kQuick}, {true, kQuick}, {false, kQuick}},
         FactState::Known},
        {"two right of the last four after many right",
         {{true, kQuick}, {true, kQuick}, {true, kQuick}, {false, kQuick}, {true, kQuick}, {false, kQuick}},
         FactState::Shaky},
        {"three right but one of them slow", {{true, kQuick}, {true, kSlow}, {true, kQuick}}, FactState::Shaky},
        {"right every time but slowly", {{true, kSlow}, {true, kSlow}, {true, kSlow}, {true, kSlow}},
         FactState::Shaky},
        {"exactly the threshold is not quick",
         {{true, learning::kKnownWithinMs}, {true, kQuick}, {true, kQuick}},
         FactState::Shaky},
        {"just under the threshold is quick",
         {{true, learning::kKnownWithinMs - 1}, {true, kQuick}, {true, kQuick}},
         FactState::Known},
        {"known long ago, then missed", {{true, kQuick}, {true, kQuick}, {true, kQuick}, {false, kQuick},
                                         {false, kQuick}, {false, kQuick}},
         FactState::Learning},
        {"one right of the last four", {{false, kQuick}, {true, kQuick}, {false, kQuick}, {false, kQuick}},
         FactState::Learning},
    };
    for (const StateCase& c : cases) EXPECT_EQ(learning::stateOf(c.attempts), c.expected) << c.what;
}

TEST(MasteryFacts, TwinsOfAdditionAndMultiplicationCountTogetherButNotOfSubtractionOrDivision) {
    const std::vector<state::AnswerRecord> history = {
        answer(3, 8, 7, true, kQuick), answer(3, 7, 8, true, kQuick), answer(3, 8, 7, true, kQuick),
        answer(1, 9, 6, false, kSlow), answer(1, 6, 9, true, kSlow),
        answer(2, 12, 5, true, kQuick), answer(2, 12, 7, false, kQuick),
        answer(4, 36, 4, true, kQuick), answer(4, 36, 9, true, kQuick),
    };
    const auto facts = learning::masteryByFact(history);
    ASSERT_EQ(facts.size(), 6u);

    const auto& times = facts.at({3, 7, 8});
    EXPECT_EQ(times.attempts, 3);
    EXPECT_EQ(times.state, FactState::Known);
    EXPECT_EQ(learning::factText(times.fact), "7 x 8");

    const auto& plus = facts.at({1, 6, 9});
    EXPECT_EQ(plus.attempts, 2);
    EXPECT_EQ(plus.right, 1);
    EXPECT_DOUBLE_EQ(plus.accuracy(), 0.5);
    EXPECT_EQ(plus.state, FactState::Learning);

    EXPECT_EQ(facts.at({2, 12, 5}).attempts, 1);
    EXPECT_EQ(facts.at({2, 12, 7}).right, 0);
    EXPECT_EQ(facts.count({4, 36, 4}) + facts.count({4, 36, 9}), 2u);
    EXPECT_EQ(learning::answerOf({4, 36, 4}), 9);
    EXPECT_EQ(learning::answerOf({2, 12, 5}), 7);
}

TEST(MasteryFacts, MedianAnswerTime) {
    EXPECT_EQ(learning::medianOf({}), 0);
    EXPECT_EQ(learning::medianOf({900}), 900);
    EXPECT_EQ(learning::medianOf({3000, 1000, 2000}), 2000);
    EXPECT_EQ(learning::medianOf({4000, 1000, 3000, 2000}), 2000);  // the lower middle
    const auto facts = learning::masteryByFact(
        {answer(1, 2, 3, true, 5000), answer(1, 3, 2, true, 1000), answer(1, 2, 3, false, 1500)});
    EXPECT_EQ(facts.at({1, 2, 3}).medianMs, 1500);
}

}  // namespace
