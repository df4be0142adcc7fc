#pragma once
// The memory of every fact the child has met, worked out from the answer
// history: levels', placement's and practice answers alike, oldest first,
// each graded by its speed (grading.hpp; the first answer to a fact and a
// placement answer by gradeOfFirst) and fed to the memory model (fsrs.hpp). A fact and
// its twin (7 x 8 and 8 x 7) share one memory, as in the mastery grid.
//
// Rows that cannot be real answers are left out and counted, with one log
// line for the whole history: an answer time below 0 or above a day,
// operands outside what any level asks (or a subtraction below 0, a division
// that is not whole), an unknown operation or clock offset, a time before
// 1970 or more than a day after now.
//
// A wall clock set back is taken in its stride: the answers are read in the
// order they were given, an answer stamped earlier than the one before it
// counts as given at that earlier answer's time, one stamped after now (by a
// day at most) as given now, and "now" is never earlier than the last answer.
// So no elapsed time is ever negative, and a fact's next time never lies
// before its last answer.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "state/answers.hpp"
#include "practice/fsrs.hpp"
#include "learning/mastery.hpp"
#include "learning/summary.hpp"

namespace practice {

// A moment on the wall clock, with the local offset from UTC there.
struct Clock {
    std::int64_t unixMs = 0;
    int utcOffsetMinutes = 0;
};

// The local calendar day of a moment (days since 1970-01-01 in local time).
std::int64_t localDay(const Clock& c);

// Why a history row cannot be a real answer, or nullptr when it can be.
const char* rowProblem(const state::AnswerRecord& a, std::int64_t nowMs);

struct FactMemory {
    learning::Fact fact;
    Memory memory;
    Clock last;                // the last answer, its time never earlier than the one before
    std::int64_t lastDay = 0;  // local day of the last answer
    int answers = 0;
    int lapses = 0;  // wrong answers after the first
    int quickInARow = 0;  // the last answers in a row that were right and quick (Good or Easy)
    // The local day from which it is due again.
    std::int64_t dueDay(const Fsrs& fsrs) const { return lastDay + fsrs.intervalDays(memory.stability); }
};

class MemoryBook {
public:
    explicit MemoryBook(Fsrs fsrs = Fsrs{}) : fsrs_(fsrs) {}

    // Every usable row of `answers` (oldest first), graded against the tap
    // time measured from those rows.
    static MemoryBook fromHistory(const std::vector<state::AnswerRecord>& answers, const Clock& now, Fsrs fsrs = Fsrs{});

    // One more answer to `fact`, at `at` (a time before the latest answer
    // counts as that time).
    void apply(const learning::Fact& fact, Grade g, const Clock& at);

    const FactMemory* find(const learning::Fact& f) const;
    const std::map<learning::Fact, FactMemory>& facts() const { return facts_; }
    // Predicted recall at `now`: fractional days since the last answer.
    double recallAt(const FactMemory& m, const Clock& now) const;
    bool dueAt(const FactMemory& m, const Clock& now) const;
    // `now` moved up to the last answer when the clock reads earlier.
    Clock notBeforeLast(const Clock& now) const;

    const Fsrs& fsrs() const { return fsrs_; }
    int tapMs() const { return tapMs_; }
    void setTapMs(int ms) { tapMs_ = ms; }
    int skippedRows() const { return skipped_; }

private:
    Fsrs fsrs_;
    std::map<learning::Fact, FactMemory> facts_;
    std::int64_t latestMs_ = 0;
    int tapMs_ = 0;
    int skipped_ = 0;
};

// For the parents' screen and the report: each met fact's next practice day
// and its predicted recall at `now`, from the same memory a session uses.
std::vector<learning::FactPlan> factPlans(const std::vector<state::AnswerRecord>& answers, eng::WallTime now);

}  // namespace practice
