#pragma once
// What the progress screen and the report show, worked out from the answer
// history at one moment: a grid of fact states per operation, the facts
// missed most in the last 7 days, answers per day for the last 30 days, and
// accuracy and answer time week by week, practice sessions per day, and
// (handed in by the practice scheduler) when each fact is asked again and
// how likely the child is to recall it today. Pure functions.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/answers.hpp"
#include "eng/time.hpp"
#include "learning/mastery.hpp"

namespace learning {

inline constexpr int kDays = 30;
inline constexpr int kWeeks = 8;
inline constexpr int kMissedShown = 5;
// The widest grid: 51 numbers a side (addition reaches 50 + 50).
inline constexpr int kMaxGridSpan = 51;

// One operation's grid. For + and x a row is the first number and a column
// the second (a fact and its twin share a colour). For - and division a row
// is the number taken away or divided by and a column the answer, so that
// row 5, column 7 is 12 - 5 and 35 / 5: the same table as + and x, read back.
struct Grid {
    int op = 1;
    int lo = 0;  // the first row and column number
    int hi = 10; // the last
    std::vector<FactState> cells;  // row-major, (hi - lo + 1) squared

    int span() const { return hi - lo + 1; }
    FactState at(int row, int col) const {
        return cells[static_cast<std::size_t>((row - lo) * span() + (col - lo))];
    }
    // The fact in a cell as its line reads it: row op column for + and x,
    // and for - and division the fact whose number taken away or divided by
    // is the row and whose answer is the column.
    Fact factAt(int row, int col) const;
};

struct Missed {
    Fact fact;
    int wrong = 0;
    int attempts = 0;  // in the same 7 days
};

struct Day {
    int right = 0;
    int wrong = 0;
    int practiceSessions = 0;
    int total() const { return right + wrong; }
};

// The minutes a parent can give a practice session (5 unless chosen).
inline constexpr std::array<int, 3> kPracticeMinutes{3, 5, 10};
inline constexpr int kDefaultPracticeMinutes = 5;
// A pause longer than this between two practice answers starts a new session.
inline constexpr std::int64_t kPracticeGapMs = 15 * 60'000;

// When a fact the child has met comes up again in practice, and how likely
// the child is to recall it now. The practice scheduler (a library above
// this one) works these out from the same history and clock; the screen and
// the report only show them.
struct FactPlan {
    Fact fact;
    int dueInDays = 0;      // 0: due today (or already overdue)
    int recallPercent = 0;  // predicted recall now, 0..100
    // Predicted recall a day from now, 0..100: what a parent can count on
    // (just after an answer the recall now is near 100 even for a weak fact).
    int recallTomorrowPercent = 0;
    // Its last answer was today, and wrong (filled in by summarize).
    bool missedToday = false;
};
// Every met fact's plan, from the answers (oldest first) at a moment.
using FactPlanner = std::function<std::vector<FactPlan>(const std::vector<state::AnswerRecord>&, eng::WallTime)>;

// How far an operation's facts are fluent (the share of its set in the
// child's practice program), and what its placement quiz found. The
// practice library works these out; the screen and the report show them.
struct OperationScore {
    int op = 0;
    int fluent = 0;  // facts of its set fluent
    int total = 0;   // facts in its set
    int placementKnown = 0;  // facts placement took as known
    int placementAsked = 0;  // facts placement asked; 0 before any placement
    int score() const { return total > 0 ? fluent * 100 / total : 0; }
    bool done() const { return total > 0 && fluent == total; }
};
// Every operation's figures (+ - x division), from the answers (oldest first).
using ProgramScorer = std::function<std::array<OperationScore, 4>(const std::vector<state::AnswerRecord>&)>;

struct Week {
    int answers = 0;
    int right = 0;
    int medianMs = 0;  // 0 when there were no answers
    int percentRight() const { return answers ? (right * 100 + answers / 2) / answers : 0; }
};

struct Counts {
    std::array<int, 4> byState{};  // answered facts by FactState (not seen stays 0)
};

struct Summary {
    std::array<Grid, 4> grids;           // + - x division
    std::array<Counts, 4> counts;        // facts per state, by operation
    std::array<int, 4> answersByOp{};    // all kept answers, by operation
    std::vector<Missed> missedThisWeek;  // at most kMissedShown, most missed first
    std::array<Day, kDays> days;         // the last 30 days, today last
    std::array<Week, kWeeks> weeks;      // 7-day weeks, the 7 days up to today last
    std::vector<FactPlan> plans;         // by fact; empty without a planner
    std::array<OperationScore, 4> scores{};  // by operation; all empty without a scorer
    bool scored = false;
    std::string factSet;  // the program's fact set ("to9"), for the certificates' pages
    int answers = 0;
    int right = 0;
    int practiceSessions = 0;            // in the last 30 days
    std::int64_t madeAtMs = 0;
    int utcOffsetMinutes = 0;

    // The plan of a fact (or its twin); nullptr for a fact never met.
    const FactPlan* planOf(const Fact& f) const;
};

// The local calendar day number of a moment (days since 1 January 1970).
std::int64_t localDay(std::int64_t unixMs, int utcOffsetMinutes);

Summary summarize(const std::vector<state::AnswerRecord>& answers, eng::WallTime now,
                  const FactPlanner& planner = {}, const ProgramScorer& scorer = {});

}  // namespace learning
