// The parents' figures per operation: the fluency score over the program's
// fact set for every operation, in the program or not, and what placement
// found: each fact it asked once, known when right within the program's time.

#include <gtest/gtest.h>

#include "practice/fluency.hpp"
#include "practice/operation_scores.hpp"
#include "support/answers.hpp"

namespace {

constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kNoon = 20'000 * kDay + kDay / 2;
constexpr auto kPlacement = state::AnswerMode::Placement;

using testing_support::answer;

TEST(OperationScores, PlacementCountsEachFactAskedAndTheOnesKnownInTime) {
    state::PracticeProgram p;
    p.operations = {3};
    p.thresholdMs = 6000;
    const std::vector<state::AnswerRecord> h = {
        answer(3, 2, 3, true, 2000, kNoon, 0, kPlacement),       // known
        answer(3, 3, 2, true, 7000, kNoon + 1, 0, kPlacement),   // its twin, slow: still known once
        answer(3, 4, 5, true, 6000, kNoon + 2, 0, kPlacement),   // right but not within the time
        answer(3, 6, 7, false, 1000, kNoon + 3, 0, kPlacement),  // wrong
        answer(4, 12, 3, true, 900, kNoon + 4, 0, kPlacement),   // division's placement
        answer(1, 2, 2, true, 900, kNoon + 5, 0, state::AnswerMode::Practice),  // not placement
    };
    const auto s = practice::operationScores(h, p);
    EXPECT_EQ(s[2].placementAsked, 3);
    EXPECT_EQ(s[2].placementKnown, 1);
    EXPECT_EQ(s[3].placementAsked, 1);
    EXPECT_EQ(s[3].placementKnown, 1);
    EXPECT_EQ(s[0].placementAsked, 0);
    // Every operation has its score over the program's set, the same as the
    // practice order counts it.
    for (int op = 1; op <= 4; ++op) {
        state::PracticeProgram one = p;
        one.operations = {op};
        const practice::OperationFluency f = practice::programFluency(one, h).front();
        EXPECT_EQ(s[static_cast<std::size_t>(op - 1)].total, f.total) << op;
        EXPECT_EQ(s[static_cast<std::size_t>(op - 1)].fluent, f.fluent) << op;
        EXPECT_GT(f.total, 0) << op;
    }
}

}  // namespace
