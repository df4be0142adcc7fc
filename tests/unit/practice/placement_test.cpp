// The placement quiz on its own: easy to hard over the set's bands, a band
// dropped at its first miss, the quiz over after three missed bands in a
// row once twelve facts were asked, settled facts passed over.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "practice/fact_sets.hpp"
#include "practice/placement.hpp"

namespace {

using learning::Fact;
using practice::Placement;

// Plays the quiz to its end; `knows` says which facts are answered in time.
std::vector<Fact> play(Placement& quiz, const std::function<bool(const Fact&)>& knows) {
    std::vector<Fact> asked;
    while (std::optional<Fact> f = quiz.next()) {
        asked.push_back(*f);
        quiz.answered(*f, knows(*f), knows(*f) ? 1500 : 4000);
        if (asked.size() > 100) break;
    }
    return asked;
}

TEST(PracticePlacement, WalksTheBandsAndStopsWhereTheChildKeepsMissing) {
    const state::PracticeProgram program{{1}, state::FactSet::To9, 3000};
    auto large = [](const Fact& f) { return practice::partsOf(f).large; };
    struct Case {
        const char* who;
        std::function<bool(const Fact&)> knows;
        std::size_t asked, known;
    };
    const Case cases[] = {
        {"knows every fact", [](const Fact&) { return true; }, 19, 19},
        // One a band (10), then two more of the stopped bands: twelve in all.
        {"knows none", [](const Fact&) { return false; }, 12, 0},
        // Bands 0..4 whole (9), then bands 5, 6, 7 missed at their first fact.
        {"knows the facts up to 4", [&](const Fact& f) { return large(f) <= 4; }, 12, 9},
        // Bands 0..6 whole (13), then 7, 8, 9 missed: the plan's end comes first.
        {"knows the facts up to 6", [&](const Fact& f) { return large(f) <= 6; }, 16, 13},
    };
    for (const Case& c : cases) {
        Placement quiz(1, program, {}, {});
        const std::vector<Fact> asked = play(quiz, c.knows);
        EXPECT_EQ(asked.size(), c.asked) << c.who;
        EXPECT_EQ(quiz.known().size(), c.known) << c.who;
        EXPECT_EQ(quiz.known().size() + quiz.missed().size(), asked.size()) << c.who;
        EXPECT_EQ(std::set<Fact>(asked.begin(), asked.end()).size(), asked.size()) << c.who << ": a fact twice";
        for (std::size_t i = 1; i < asked.size() && i < 10; ++i)
            EXPECT_LE(large(asked[i - 1]), large(asked[i])) << c.who << ": easy to hard, at " << i;
        EXPECT_TRUE(quiz.over()) << c.who;
    }
}

TEST(PracticePlacement, PassesOverSettledFactsAndTakesItsEarlierAnswers) {
    const state::PracticeProgram program{{3}, state::FactSet::Within10, 6000};
    const std::vector<Fact> plan = practice::placementPlan(3, state::FactSet::Within10, 2);
    ASSERT_EQ(plan.size(), 9u);  // bands 1..5, two of each but the first
    const std::set<Fact> settled{plan[0], plan[1]};
    state::AnswerRecord earlier;
    earlier.op = 3;
    earlier.x = plan[2].x;
    earlier.y = plan[2].y;
    earlier.right = true;
    earlier.timeMs = 5000;  // in time for a young child's 6 s
    earlier.mode = state::AnswerMode::Placement;
    state::AnswerRecord level = earlier;
    level.x = plan[3].x;
    level.y = plan[3].y;
    level.mode = state::AnswerMode::Level;  // not a placement answer: asked again
    Placement quiz(3, program, {earlier, level}, settled);
    EXPECT_TRUE(quiz.known().count(plan[2]));
    const std::vector<Fact> asked = play(quiz, [](const Fact&) { return true; });
    EXPECT_EQ(asked, std::vector<Fact>(plan.begin() + 3, plan.end()));
}

}  // namespace
