// What the progress screen and report show: grids, the week's most missed
// facts, answers per day and per week, by the local calendar.

#include <gtest/gtest.h>

#include "learning/summary.hpp"
#include "support/answers.hpp"

namespace {

using testing_support::answer;
using learning::FactState;

constexpr std::int64_t kDayMs = 86'400'000;
// 2026-12-23 10:00 UTC.
constexpr std::int64_t kNow = 1'798'020'000'000;

TEST(ProgressSummary, GridsPlaceEachFactAndItsTwin) {
    std::vector<state::AnswerRecord> h;
    for (int i = 0; i < 3; ++i) h.push_back(answer(3, 8, 7, true, 1000, kNow));
    h.push_back(answer(2, 12, 5, false, 1000, kNow));
    h.push_back(answer(4, 36, 4, true, 1000, kNow));
    h.push_back(answer(1, 14, 3, true, 1000, kNow));
    const learning::Summary s = learning::summarize(h, {kNow, 0});

    const learning::Grid& times = s.grids[2];
    EXPECT_EQ(times.lo, 1);
    EXPECT_EQ(times.hi, 11);  // at least ten past the first number
    EXPECT_EQ(times.at(7, 8), FactState::Known);
    EXPECT_EQ(times.at(8, 7), FactState::Known);
    EXPECT_EQ(times.at(7, 7), FactState::NotSeen);

    // Subtraction and division: the row is the number taken away or divided by, the column the answer.
    EXPECT_EQ(s.grids[1].at(5, 7), FactState::Learning);
    EXPECT_EQ(s.grids[1].factAt(5, 7), (learning::Fact{2, 12, 5}));
    EXPECT_EQ(s.grids[3].at(4, 9), FactState::Learning);
    EXPECT_EQ(s.grids[3].factAt(4, 9), (learning::Fact{4, 36, 4}));

    // The addition grid grows to the largest number seen.
    EXPECT_EQ(s.grids[0].hi, 14);
    EXPECT_EQ(s.grids[0].at(3, 14), FactState::Learning);
    EXPECT_EQ(s.counts[2].byState[static_cast<std::size_t>(FactState::Known)], 1);
    EXPECT_EQ(s.answersByOp[2], 3);
}

TEST(ProgressSummary, MissedThisWeekCountsOnlyTheLastSevenDaysMostWrongFirst) {
    std::vector<state::AnswerRecord> h;
    // Old misses do not count.
    for (int i = 0; i < 5; ++i) h.push_back(answer(3, 6, 9, false, 1000, kNow - 8 * kDayMs));
    h.push_back(answer(3, 7, 8, false, 1000, kNow - 2 * kDayMs));
    h.push_back(answer(3, 8, 7, false, 1000, kNow - 1 * kDayMs));
    h.push_back(answer(3, 7, 8, true, 1000, kNow));
    h.push_back(answer(1, 9, 6, false, 1000, kNow));
    h.push_back(answer(1, 9, 6, false, 1000, kNow));
    h.push_back(answer(1, 9, 6, true, 1000, kNow));
    h.push_back(answer(1, 9, 6, true, 1000, kNow));
    h.push_back(answer(2, 10, 3, false, 1000, kNow));
    h.push_back(answer(4, 20, 5, true, 1000, kNow));
    const learning::Summary s = learning::summarize(h, {kNow, 0});
    ASSERT_EQ(s.missedThisWeek.size(), 3u);
    // 7 x 8 and 6 + 9 both twice wrong; 7 x 8 with the lower share right comes first.
    EXPECT_EQ(s.missedThisWeek[0].fact, (learning::Fact{3, 7, 8}));
    EXPECT_EQ(s.missedThisWeek[0].wrong, 2);
    EXPECT_EQ(s.missedThisWeek[0].attempts, 3);
    EXPECT_EQ(s.missedThisWeek[1].fact, (learning::Fact{1, 6, 9}));
    EXPECT_EQ(s.missedThisWeek[2].fact, (learning::Fact{2, 10, 3}));
}

TEST(ProgressSummary, DaysAndWeeksFollowTheLocalCalendarOfEachAnswer) {
    // 23:30 local on the 22nd (UTC+2) is the 22nd, though it is the 22nd 21:30 UTC;
    // 00:30 local on the 23rd (UTC+2) is 22:30 UTC on the 22nd, yet today locally.
    const std::int64_t midnightLocal = 1'797'984'000'000 - 2 * 3'600'000;  // 2026-12-23 00:00 at UTC+2
    std::vector<state::AnswerRecord> h = {
        answer(1, 1, 1, true, 1000, midnightLocal - 30 * 60'000, 120),
        answer(1, 1, 2, false, 3000, midnightLocal + 30 * 60'000, 120),
        answer(1, 1, 3, true, 2000, midnightLocal + 60 * 60'000, 120),
        answer(1, 2, 2, true, 9000, midnightLocal - 40 * kDayMs, 120),  // beyond the 30 days, in week 2 of 8
        answer(1, 2, 3, true, 9000, midnightLocal - 70 * kDayMs, 120),  // beyond both
    };
    const learning::Summary s = learning::summarize(h, {midnightLocal + 8 * 3'600'000, 120});
    EXPECT_EQ(s.days[29].right, 1);
    EXPECT_EQ(s.days[29].wrong, 1);
    EXPECT_EQ(s.days[28].right, 1);
    int inDays = 0;
    for (const auto& d : s.days) inDays += d.total();
    EXPECT_EQ(inDays, 3);
    EXPECT_EQ(s.weeks[7].answers, 3);
    EXPECT_EQ(s.weeks[7].percentRight(), 67);
    EXPECT_EQ(s.weeks[7].medianMs, 2000);
    EXPECT_EQ(s.weeks[7 - 40 / 7].answers, 1);
    EXPECT_EQ(s.answers, 5);
    EXPECT_EQ(learning::localDay(midnightLocal, 120) - learning::localDay(midnightLocal - 1, 120), 1);
}

TEST(ProgressSummary, AnEmptyHistoryGivesEmptyGridsOfTheUsualSize) {
    const learning::Summary s = learning::summarize({}, {kNow, 0});
    EXPECT_EQ(s.answers, 0);
    EXPECT_TRUE(s.missedThisWeek.empty());
    for (const auto& g : s.grids) {
        EXPECT_EQ(g.span(), 11);
        for (FactState c : g.cells) EXPECT_EQ(c, FactState::NotSeen);
    }
}

// Practice sessions per day: a run of practice answers is one session; a
// level's answers, a long pause or a new local day start the next; a
// placement quiz and the practice after it are one session; a level's
// answers alone are no session.
TEST(ProgressSummary, PracticeSessionsAreCountedPerDayAndLevelsAnswersAreNot) {
    constexpr auto kLevel = state::AnswerMode::Level, kPractice = state::AnswerMode::Practice,
                   kPlacement = state::AnswerMode::Placement;
    struct Run {
        std::int64_t startAgoMs;  // before now, the first of its answers
        int answers;              // 20 s apart
        state::AnswerMode mode;
    };
    struct Case {
        const char* what;
        std::vector<Run> runs;
        int today, yesterday;
    };
    const std::int64_t hour = 3'600'000;
    const std::vector<Case> cases = {
        {"one session", {{hour, 30, kPractice}}, 1, 0},
        {"levels only", {{hour, 30, kLevel}}, 0, 0},
        {"a level between two", {{2 * hour, 10, kPractice}, {2 * hour - 300'000, 5, kLevel}, {hour, 10, kPractice}}, 2, 0},
        {"a pause of 16 minutes", {{2 * hour, 10, kPractice}, {2 * hour - 200'000 - 16 * 60'000, 10, kPractice}}, 2, 0},
        {"a pause of 10 minutes", {{2 * hour, 10, kPractice}, {2 * hour - 200'000 - 10 * 60'000, 10, kPractice}}, 1, 0},
        {"a long session of ten minutes", {{2 * hour, 150, kPractice}}, 1, 0},
        {"placement, then practice", {{2 * hour, 12, kPlacement}, {2 * hour - 240'000, 10, kPractice}}, 1, 0},
        {"yesterday and today", {{kDayMs, 10, kPractice}, {hour, 10, kPractice}}, 1, 1},
        // Local midnight (offset 0) is 10 hours before now: one run over it is two days' sessions.
        {"over midnight", {{10 * hour + 100'000, 10, kPractice}}, 1, 1},
        // A clock that stamps answers on a later day: not on any day, and no session.
        {"answers tomorrow", {{-kDayMs, 5, kPractice}}, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<state::AnswerRecord> h;
        for (const Run& r : c.runs)
            for (int i = 0; i < r.answers; ++i) {
                state::AnswerRecord a = answer(3, 2 + i % 9, 7, true, 1000, kNow - r.startAgoMs + i * 20'000);
                a.mode = r.mode;
                h.push_back(a);
            }
        const learning::Summary s = learning::summarize(h, {kNow, 0});
        EXPECT_EQ(s.days[learning::kDays - 1].practiceSessions, c.today) << c.what;
        EXPECT_EQ(s.days[learning::kDays - 2].practiceSessions, c.yesterday) << c.what;
        EXPECT_EQ(s.practiceSessions, c.today + c.yesterday) << c.what;
    }
}

// The plans a planner hands in are found by fact, twins alike; a fact never
// met has none; without a planner there are none at all.
TEST(ProgressSummary, FactPlansAreFoundByFactOrTwin) {
    const std::vector<state::AnswerRecord> h = {answer(3, 8, 7, true, 1000, kNow), answer(2, 12, 5, false, 1000, kNow)};
    int calls = 0;
    const learning::FactPlanner planner = [&](const std::vector<state::AnswerRecord>& answers, eng::WallTime now) {
        ++calls;
        EXPECT_EQ(answers.size(), 2u);
        EXPECT_EQ(now.unixMs, kNow);
        return std::vector<learning::FactPlan>{{{3, 7, 8}, 2, 95}, {{2, 12, 5}, 0, 40}};
    };
    const learning::Summary s = learning::summarize(h, {kNow, 0}, planner);
    EXPECT_EQ(calls, 1);
    for (const learning::Fact& f : {learning::Fact{3, 7, 8}, learning::Fact{3, 8, 7}}) {
        const learning::FactPlan* p = s.planOf(f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->dueInDays, 2);
        EXPECT_EQ(p->recallPercent, 95);
    }
    ASSERT_NE(s.planOf({2, 12, 5}), nullptr);
    EXPECT_EQ(s.planOf({2, 12, 5})->recallPercent, 40);
    EXPECT_EQ(s.planOf({2, 12, 7}), nullptr);  // the other subtraction is another fact
    EXPECT_EQ(s.planOf({1, 7, 8}), nullptr);
    EXPECT_EQ(learning::summarize(h, {kNow, 0}).planOf({3, 7, 8}), nullptr);
}

}  // namespace
