#include "practice/operation_scores.hpp"

#include <map>

#include "practice/fluency.hpp"

namespace practice {

std::array<learning::OperationScore, 4> operationScores(const std::vector<state::AnswerRecord>& answers,
                                                        const state::PracticeProgram& program) {
    state::PracticeProgram every = program;
    every.operations = {1, 2, 3, 4};
    std::array<learning::OperationScore, 4> out{};
    for (const OperationFluency& f : programFluency(every, answers)) {
        learning::OperationScore& o = out[static_cast<std::size_t>(f.op - 1)];
        o.op = f.op;
        o.fluent = f.fluent;
        o.total = f.total;
    }
    // What placement found: each fact it asked, known when its placement
    // answer was right within the program's time (a fact asked twice is
    // known if either answer was).
    std::map<learning::Fact, bool> placed;
    for (const state::AnswerRecord& a : answers) {
        if (a.mode != state::AnswerMode::Placement || a.op < 1 || a.op > 4) continue;
        bool& known = placed[learning::factOf(a)];
        known = known || (a.right && a.timeMs < program.thresholdMs);
    }
    for (const auto& [fact, known] : placed) {
        learning::OperationScore& o = out[static_cast<std::size_t>(fact.op - 1)];
        ++o.placementAsked;
        o.placementKnown += known ? 1 : 0;
    }
    return out;
}

}  // namespace practice
