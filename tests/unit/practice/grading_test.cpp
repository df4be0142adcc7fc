// Grades from one answer, and the tap time measured from the history.

#include <gtest/gtest.h>

#include "practice/grading.hpp"
#include "support/answers.hpp"

namespace {

using testing_support::answer;
using practice::Grade;
using practice::gradeOf;

TEST(PracticeGrade, BySpeedAgainstThreeSecondsAndTheTapTime) {
    struct Case {
        const char* what;
        bool right;
        int ms;
        int tapMs;
        Grade expected;
    };
    const Case cases[] = {
        {"wrong, however quick", false, 400, 900, Grade::Again},
        {"wrong, tap time unknown", false, 9000, 0, Grade::Again},
        {"right within the tap time + 1 s", true, 1900, 900, Grade::Easy},
        {"right just past the tap time + 1 s", true, 1901, 900, Grade::Good},
        {"right at 3 s", true, 3000, 900, Grade::Good},
        {"right past 3 s", true, 3001, 900, Grade::Hard},
        {"tap time unknown: no answer is easy", true, 300, 0, Grade::Good},
        {"tap time unknown: past 3 s is slow", true, 3001, 0, Grade::Hard},
        // A child who taps slowly: tap time + 2 s is later than 3 s.
        {"slow tapper within tap + 1 s", true, 2700, 1800, Grade::Easy},
        {"slow tapper past 3 s, within tap + 2 s", true, 3700, 1800, Grade::Good},
        {"slow tapper past tap + 2 s", true, 3801, 1800, Grade::Hard},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gradeOf(c.right, c.ms, c.tapMs), c.expected) << c.what;
    }
}

TEST(PracticeTapTime, MedianOfTheFastestRightAnswerOfEachKnownFact) {
    std::vector<state::AnswerRecord> h;
    // Three known facts (three quick right answers each) whose fastest answers
    // are 800, 1100 and 1500 ms.
    for (const auto& [x, fastest] : {std::pair{1, 800}, std::pair{2, 1100}, std::pair{3, 1500}}) {
        h.push_back(answer(1, x, 5, true, fastest + 900));
        h.push_back(answer(1, x, 5, true, fastest));
        h.push_back(answer(1, x, 5, true, fastest + 400));
    }
    // Quick, but not known: one answer only, and a wrong one.
    h.push_back(answer(1, 4, 5, true, 200));
    h.push_back(answer(1, 6, 5, false, 100));
    EXPECT_EQ(practice::measureTapTime(h), 1100);

    // Two known facts are too few to tell.
    h.erase(h.begin() + 6, h.begin() + 9);
    EXPECT_EQ(practice::measureTapTime(h), 0);
    EXPECT_EQ(practice::measureTapTime({}), 0);
}

}  // namespace
