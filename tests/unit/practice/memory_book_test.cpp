// The facts' memory from the answer history: the days between answers as the
// local calendar counts them, twins sharing one memory, rows that cannot be
// real left out with one log line, and a clock set back.

#include <gtest/gtest.h>

#include <cmath>

#include "eng/log.hpp"
#include "eng/resources.hpp"
#include "practice/memory_book.hpp"
#include "learning/summary.hpp"
#include "progress/progress_texts.hpp"
#include "support/answers.hpp"

namespace {

using testing_support::answer;
using practice::Clock;
using practice::Fsrs;
using practice::Grade;
using practice::MemoryBook;

constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kNoon = 20'000 * kDay + kDay / 2;  // a day in 2024, 12:00 UTC

TEST(PracticeMemoryBook, FollowsTheModelDayByDayWithTwinsAsOneFact) {
    const std::vector<state::AnswerRecord> h = {
        answer(3, 7, 8, false, 2000, kNoon),  // Again
        answer(3, 8, 7, true, 4500, kNoon + 60'000),                         // Hard, the same day, the twin
        answer(3, 7, 8, true, 2000, kNoon + 2 * kDay),  // Good, two days on
        answer(3, 8, 7, true, 1000, kNoon + 9 * kDay),  // Good (no tap time known)
        answer(1, 7, 8, true, 1000, kNoon + 9 * kDay),  // another fact
    };
    const MemoryBook book = MemoryBook::fromHistory(h, {kNoon + 10 * kDay, 0});
    const Fsrs fsrs;
    practice::Memory m = fsrs.first(Grade::Again);
    m = fsrs.next(m, 0, Grade::Hard);
    m = fsrs.next(m, 2, Grade::Good);
    m = fsrs.next(m, 7, Grade::Good);

    ASSERT_EQ(book.facts().size(), 2u);
    const practice::FactMemory* f = book.find({3, 7, 8});
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->memory.stability, m.stability);
    EXPECT_DOUBLE_EQ(f->memory.difficulty, m.difficulty);
    EXPECT_EQ(f->answers, 4);
    EXPECT_EQ(f->dueDay(fsrs), 20'009 + fsrs.intervalDays(m.stability));
    EXPECT_EQ(book.find({3, 8, 7}), nullptr);
    EXPECT_EQ(book.skippedRows(), 0);
}

TEST(PracticeMemoryBook, DaysAreTheChildsLocalCalendarDays) {
    // 23:30 and 00:30 local time (UTC+2) are a day apart though only an hour
    // passed; 00:30 and 23:30 of one local day are the same day.
    const std::int64_t lateEvening = 20'000 * kDay + 21 * 3'600'000 + 30 * 60'000;  // 21:30 UTC
    const Fsrs fsrs;
    const struct {
        const char* what;
        std::int64_t secondAt;
        int days;
    } cases[] = {
        {"past local midnight", lateEvening + 3'600'000, 1},
        {"the same local day", lateEvening - 23 * 3'600'000, 0},
    };
    for (const auto& c : cases) {
        const std::int64_t first = std::min(lateEvening, c.secondAt), second = std::max(lateEvening, c.secondAt);
        const MemoryBook book = MemoryBook::fromHistory(
            {answer(1, 2, 3, true, 1000, first, 120), answer(1, 2, 3, true, 1000, second, 120)}, {second + 1000, 120});
        // The first answer ever, right and quick: the child knew it (Easy).
        const practice::Memory expected = fsrs.next(fsrs.first(Grade::Easy), c.days, Grade::Good);
        EXPECT_DOUBLE_EQ(book.find({1, 2, 3})->memory.stability, expected.stability) << c.what;
    }
}

// What the child knew before practice met a fact: the first answer ever and a
// placement answer, right within 3 s, are Easy; slow or wrong, or any later
// practice or level answer, are graded by speed as always.
TEST(PracticeMemoryBook, AFirstOrPlacementAnswerInTimeIsTakenAsKnown) {
    const Fsrs fsrs;
    auto placed = [](state::AnswerRecord a) {
        a.mode = state::AnswerMode::Placement;
        return a;
    };
    struct Case {
        const char* what;
        std::vector<state::AnswerRecord> h;
        practice::Memory expected;
    };
    const Case cases[] = {
        {"first, quick", {answer(1, 2, 3, true, 2900, kNoon)}, fsrs.first(Grade::Easy)},
        {"first, slow", {answer(1, 2, 3, true, 3100, kNoon)}, fsrs.first(Grade::Hard)},
        {"first, wrong", {answer(1, 2, 3, false, 900, kNoon)}, fsrs.first(Grade::Again)},
        {"placement after a level's miss",
         {answer(1, 2, 3, false, 900, kNoon), placed(answer(1, 2, 3, true, 1200, kNoon + kDay))},
         fsrs.next(fsrs.first(Grade::Again), 1, Grade::Easy)},
        {"practice after a level's miss",
         {answer(1, 2, 3, false, 900, kNoon), answer(1, 2, 3, true, 1200, kNoon + kDay)},
         fsrs.next(fsrs.first(Grade::Again), 1, Grade::Good)},
    };
    for (const Case& c : cases) {
        const MemoryBook book = MemoryBook::fromHistory(c.h, {kNoon + 2 * kDay, 0});
        ASSERT_NE(book.find({1, 2, 3}), nullptr) << c.what;
        EXPECT_DOUBLE_EQ(book.find({1, 2, 3})->memory.stability, c.expected.stability) << c.what;
    }
}

TEST(PracticeMemoryBook, RowsThatCannotBeRealAreLeftOutWithOneLogLine) {
    const std::int64_t now = kNoon + 3 * kDay;
    const state::AnswerRecord bad[] = {
        answer(1, 2, 3, true, -1, kNoon),             // negative answer time
        answer(1, 2, 3, true, 90'000'000, kNoon),     // more than a day
        answer(1, 2, 51, true, 1000, kNoon),          // beyond every level's range
        answer(1, -1, 3, true, 1000, kNoon),          // below 0
        answer(2, 3, 5, true, 1000, kNoon),           // a difference below 0
        answer(4, 7, 2, true, 1000, kNoon),           // not a whole quotient
        answer(4, 6, 0, true, 1000, kNoon),           // divided by 0
        answer(5, 2, 3, true, 1000, kNoon),           // no such operation
        answer(1, 2, 3, true, 1000, now + kDay + 1),  // from the future
        answer(1, 2, 3, true, 1000, 0),               // before 1970
        answer(1, 2, 3, true, 1000, kNoon, 24 * 60),  // no such clock offset
    };
    const std::vector<state::AnswerRecord> good = {
        answer(1, 2, 3, true, 1000, kNoon), answer(2, 9, 4, false, 1000, kNoon), answer(4, 36, 4, true, 900, kNoon),
        answer(3, 12, 9, true, 900, kNoon), answer(1, 50, 50, true, 900, now + kDay)};
    for (const state::AnswerRecord& b : bad) EXPECT_NE(practice::rowProblem(b, now), nullptr);
    for (const state::AnswerRecord& g : good) EXPECT_EQ(practice::rowProblem(g, now), nullptr);

    std::vector<state::AnswerRecord> h = good;
    h.insert(h.begin() + 2, std::begin(bad), std::end(bad));
    eng::setLogToStderr(false);
    eng::takeLogLines();
    const MemoryBook book = MemoryBook::fromHistory(h, {now, 0});
    const std::vector<std::string> lines = eng::takeLogLines();
    eng::setLogToStderr(true);
    EXPECT_EQ(book.skippedRows(), static_cast<int>(std::size(bad)));
    EXPECT_EQ(book.facts().size(), good.size());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("11 of 16"), std::string::npos) << lines[0];
}

TEST(PracticeMemoryBook, AClockSetBackNeverMakesTimeRunBackwards) {
    // Answers on day 0 and on day 5 at 20:00; then the clock is set back ten
    // hours and the child answers at what it calls 10:00.
    const std::int64_t day5 = kNoon - kDay / 2 + 5 * kDay;
    const std::vector<state::AnswerRecord> h = {
        answer(1, 4, 5, true, 1000, kNoon),
        answer(1, 4, 5, true, 1000, day5 + 20 * 3'600'000),
        answer(1, 4, 5, false, 1000, day5 + 10 * 3'600'000),
        answer(1, 6, 5, true, 1000, day5 + 10 * 3'600'000),
    };
    const Clock now{day5 + 10 * 3'600'000 + 60'000, 0};
    const MemoryBook book = MemoryBook::fromHistory(h, now);
    EXPECT_EQ(book.skippedRows(), 0);
    const Fsrs fsrs;
    for (const auto& [fact, m] : book.facts()) {
        SCOPED_TRACE(learning::factText(fact));
        EXPECT_LE(m.last.unixMs, now.unixMs);
        EXPECT_GT(m.dueDay(fsrs), m.lastDay);
        EXPECT_FALSE(book.dueAt(m, now));
        EXPECT_LE(book.recallAt(m, now), 1.0);
        EXPECT_GT(book.recallAt(m, now), 0.9);
    }
    // The miss after the clock went back is a lapse the same day, not one
    // stamped before the answer it follows.
    practice::Memory expected = fsrs.next(fsrs.first(Grade::Easy), 5, Grade::Good);
    expected = fsrs.next(expected, 0, Grade::Again);
    ASSERT_NE(book.find({1, 4, 5}), nullptr);
    EXPECT_DOUBLE_EQ(book.find({1, 4, 5})->memory.stability, expected.stability);
    // The session that starts now counts from the last answer, not before it.
    const practice::FactMemory* last = book.find({1, 5, 6});
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(book.notBeforeLast({now.unixMs - 3 * kDay, 0}).unixMs, last->last.unixMs);
}

// What the parents read: answers on day 1 read on day 2 give each fact's
// days until it is due and its recall now, from the same memory a session
// uses; practice rows that cannot be real give no plan.
TEST(PracticeFactPlans, DayOnesAnswersReadOnDayTwo) {
    const std::int64_t day1 = kNoon, day2 = kNoon + kDay;
    auto practised = [](state::AnswerRecord a) {
        a.mode = state::AnswerMode::Practice;
        return a;
    };
    const std::vector<state::AnswerRecord> h = {
        practised(answer(3, 7, 8, true, 1500, day1)),        // Good
        practised(answer(3, 8, 7, true, 1400, day1 + 60'000)),  // its twin, Good again
        practised(answer(3, 6, 9, false, 2000, day1 + 120'000)),  // Again
        answer(1, 4, 5, true, 2500, day1 + 180'000),          // a level's answer counts too
        practised(answer(3, 9, 9, true, 90'000'000, day1)),   // an answer time over a day
        practised(answer(3, 2, 9, true, 1000, day2 + 2 * kDay)),  // stamped two days ahead
    };
    const Clock now{day2 + 3'600'000, 0};
    const MemoryBook book = MemoryBook::fromHistory(h, now);
    eng::setLogToStderr(false);
    eng::takeLogLines();
    const std::vector<learning::FactPlan> plans = practice::factPlans(h, {now.unixMs, now.utcOffsetMinutes});
    const std::vector<std::string> lines = eng::takeLogLines();
    eng::setLogToStderr(true);
    ASSERT_EQ(lines.size(), 1u);  // the two impossible rows, logged once
    EXPECT_NE(lines[0].find("2 of 6"), std::string::npos) << lines[0];

    ASSERT_EQ(plans.size(), 3u);  // 7 x 8, 6 x 9 and 4 + 5; not 9 x 9 nor 2 x 9
    auto planOf = [&](const learning::Fact& f) -> const learning::FactPlan* {
        for (const learning::FactPlan& p : plans)
            if (p.fact == f) return &p;
        return nullptr;
    };
    EXPECT_EQ(planOf({3, 9, 9}), nullptr);
    EXPECT_EQ(planOf({3, 2, 9}), nullptr);
    const std::int64_t today = practice::localDay(now);
    for (const learning::Fact& f : {learning::Fact{3, 7, 8}, learning::Fact{3, 6, 9}, learning::Fact{1, 4, 5}}) {
        const learning::FactPlan* p = planOf(f);
        const practice::FactMemory* m = book.find(f);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(p->dueInDays, std::max<std::int64_t>(0, m->dueDay(book.fsrs()) - today)) << f.x << "," << f.y;
        EXPECT_EQ(p->recallPercent, static_cast<int>(std::lround(book.recallAt(*m, now) * 100))) << f.x << "," << f.y;
        // A day on, recall has fallen below certainty but not to nothing.
        EXPECT_LT(p->recallPercent, 100);
        EXPECT_GT(p->recallPercent, 0);
    }
    // The missed fact is due at once and recalled less than the one known twice.
    EXPECT_EQ(planOf({3, 6, 9})->dueInDays, 0);
    EXPECT_GE(planOf({3, 7, 8})->dueInDays, 1);
    EXPECT_LT(planOf({3, 6, 9})->recallPercent, planOf({3, 7, 8})->recallPercent);

    // Read on day 1 itself, just after the answers: nothing is forgotten yet.
    const std::vector<learning::FactPlan> sameDay = practice::factPlans({h.begin(), h.begin() + 4}, {day1 + 180'000, 0});
    EXPECT_EQ(sameDay.size(), 3u);
    for (const learning::FactPlan& p : sameDay) EXPECT_EQ(p.recallPercent, 100) << p.fact.x << "," << p.fact.y;
}

// The parents' line for a chosen cell, from the real scheduler: a fact
// missed at its last answer today says so (never "100%", the recall just
// after an answer); a fact right at its last answer but wrong 6 times of 11
// tells the recall expected tomorrow, well under the near-certain recall
// now; a miss yesterday is no miss today.
TEST(PracticeMemoryBook, TheParentsLineTellsAMissAndTomorrowsRecall) {
    const eng::Resources resources;
    const auto t = progress::loadProgressTexts(resources, "local_en");
    std::vector<state::AnswerRecord> h;
    // 4 + 8: wrong 6 of 11 times over four days, right at the last answer, just now.
    for (int i = 0; i < 11; ++i)
        h.push_back(answer(1, 4, 8, i % 2 == 1 || i == 10, 2500, kNoon + (i / 3) * kDay + i * 60'000));
    const std::int64_t now = h.back().atMs + 60'000;
    h.push_back(answer(1, 7, 0, true, 1500, now - 2 * kDay));
    h.push_back(answer(1, 7, 0, false, 4000, now - 30'000));  // 7 + 0: missed at its last answer, today
    h.push_back(answer(1, 2, 5, false, 4000, now - kDay));    // 2 + 5: missed yesterday
    const learning::Summary s = learning::summarize(h, {now, 0}, practice::factPlans);

    struct Case {
        learning::Fact fact;
        bool missed;
    };
    for (const Case c : {Case{{1, 4, 8}, false}, Case{{1, 0, 7}, true}, Case{{1, 2, 5}, false}}) {
        SCOPED_TRACE(std::to_string(c.fact.x) + "+" + std::to_string(c.fact.y));
        const learning::FactPlan* p = s.planOf(c.fact);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->missedToday, c.missed);
        const std::string line = progress::planLine(p, "F", t);
        if (c.missed) {
            EXPECT_EQ(line, "F: missed today \xC2\xB7 " + progress::dueText(p->dueInDays, t));
        } else {
            EXPECT_EQ(line, "F: " + progress::dueText(p->dueInDays, t) + " \xC2\xB7 recall tomorrow " +
                                std::to_string(p->recallTomorrowPercent) + "%");
            EXPECT_LT(p->recallTomorrowPercent, p->recallPercent);
        }
    }
    const learning::FactPlan* weak = s.planOf({1, 4, 8});
    EXPECT_GE(weak->recallPercent, 95);  // what the line said before: true now, no help to a parent
    EXPECT_LT(weak->recallTomorrowPercent, 90);
}

}  // namespace
