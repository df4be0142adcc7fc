#pragma once
// One simulated child's world as the game keeps it: its memory (a learner
// model), its stored keys, its answer history and the wall clock. Both ways
// of playing give their answers through here, so levels and practice fill
// the same history, as in the game.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "eng/prefs.hpp"
#include "learner.hpp"
#include "state/answers.hpp"

namespace bench {

// A fact with twins joined (7 x 8 and 8 x 7 are one), as the game counts it.
Fact canonical(int op, int x, int y);

struct Life {
    std::unique_ptr<Learner> learner;
    eng::MemoryPrefs prefs;
    std::vector<state::AnswerRecord> history;
    std::int64_t wallMs = 0;
    int utcOffsetMinutes = 60;
    std::set<Fact> knownBefore;      // known for months before the first day
    std::map<Fact, int> timesAsked;  // every answer, levels' and practice
    int day = 0;

    // The answer given to `f` (shown as `x op y`): the child's time passes,
    // the answer enters the history and the child's memory.
    state::AnswerRecord answer(const Fact& f, const Answer& a, AfterMiss shown, state::AnswerMode mode, int level);
    // Time passing in the day's play without an answer.
    void wait(double seconds);
};

}  // namespace bench
