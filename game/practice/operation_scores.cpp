#include "practice/operation_scores.hpp"

#include "practice/fluency.hpp"

namespace practice {

std::array<progress::OperationScore, 4> operationScores(const std::vector<state::AnswerRecord>& answers,
                                                        const state::PracticeProgram& program) {
    state::PracticeProgram every = program;
    every.operations = {1, 2, 3, 4};
    std::array<progress::OperationScore, 4> out{};
    for (const OperationFluency& f : programFluency(every, answers)) {
        progress::OperationScore& o = out[static_cast<std::size_t>(f.op - 1)];
        o.op = f.op;
        o.fluent = f.fluent;
        o.total = f.total;
    }
    return out;
}

}  // namespace practice
