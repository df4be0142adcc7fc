#pragma once
// When a fact is fluent, and how far each operation of a child's program is.
//
// A fact is fluent when its latest answers, back to the last one that was
// wrong or not quicker than the program's time, were all right and quick,
// and they were given on at least two different days (local calendar days).
// So one quick answer is not yet fluent, a quick answer the next day makes
// it so, and a single miss or slow answer takes it back to not fluent until
// two more days of quick answers. Answers from levels, placement and practice
// all count; a fact and its twin (7 x 8, 8 x 7) count together.
//
// An operation's score is the share of its set that is fluent, 0 to 100
// (rounded down, so 100 only when the whole set is); it is done when the
// whole set is fluent. The parents' figures, the practice order ("operation
// done" moves practice on) and a school's objectives all use these.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "learning/mastery.hpp"
#include "state/answers.hpp"
#include "state/practice_program.hpp"

namespace practice {

struct DatedAttempt {
    bool right = false;
    int timeMs = 0;
    std::int64_t day = 0;  // local calendar day
};

// The rule above for one fact's answers, oldest first.
bool isFluent(const std::vector<DatedAttempt>& oldestFirst, int thresholdMs);

// Every fact fluent after `answers` (oldest first).
std::set<learning::Fact> fluentFacts(const std::vector<state::AnswerRecord>& answers, int thresholdMs);

struct OperationFluency {
    int op = 1;
    int fluent = 0;  // facts of the set fluent
    int total = 0;   // facts in the set
    int score() const { return total > 0 ? fluent * 100 / total : 0; }
    bool done() const { return total > 0 && fluent == total; }
};

// One entry per operation of the program, in its order.
std::vector<OperationFluency> programFluency(const state::PracticeProgram& program,
                                             const std::vector<state::AnswerRecord>& answers);
std::vector<OperationFluency> programFluency(const state::PracticeProgram& program,
                                             const std::set<learning::Fact>& fluent);

// The operation practice works on: the program's first one not done; nothing
// once every one is done.
std::optional<int> currentOperation(const std::vector<OperationFluency>& byOperation);

}  // namespace practice
