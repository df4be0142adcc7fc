#pragma once
// The figures the parents' screen and report show per operation: how much of
// its set (in the program's fact set) is fluent, and what placement found.

#include <array>
#include <vector>

#include "learning/summary.hpp"
#include "state/answers.hpp"
#include "state/practice_program.hpp"

namespace practice {

// Every operation's figures, whether or not the program practises it, over
// the program's fact set and fluency time.
std::array<learning::OperationScore, 4> operationScores(const std::vector<state::AnswerRecord>& answers,
                                                        const state::PracticeProgram& program);

}  // namespace practice
