#include "practice/fluency.hpp"

#include <map>

#include "practice/fact_sets.hpp"
#include "learning/summary.hpp"

namespace practice {

bool isFluent(const std::vector<DatedAttempt>& oldestFirst, int thresholdMs) {
    std::set<std::int64_t> days;
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) {
        if (!it->right || it->timeMs >= thresholdMs) break;
        days.insert(it->day);
        if (days.size() >= 2) return true;
    }
    return false;
}

std::set<learning::Fact> fluentFacts(const std::vector<state::AnswerRecord>& answers, int thresholdMs) {
    std::map<learning::Fact, std::vector<DatedAttempt>> byFact;
    for (const state::AnswerRecord& a : answers)
        byFact[learning::factOf(a)].push_back({a.right, a.timeMs, learning::localDay(a.atMs, a.utcOffsetMinutes)});
    std::set<learning::Fact> out;
    for (const auto& [fact, attempts] : byFact)
        if (isFluent(attempts, thresholdMs)) out.insert(fact);
    return out;
}

std::vector<OperationFluency> programFluency(const state::PracticeProgram& program,
                                             const std::set<learning::Fact>& fluent) {
    std::vector<OperationFluency> out;
    for (int op : program.operations) {
        OperationFluency f;
        f.op = op;
        for (const learning::Fact& fact : factsOf(op, program.facts)) {
            ++f.total;
            f.fluent += fluent.count(fact) ? 1 : 0;
        }
        out.push_back(f);
    }
    return out;
}

std::vector<OperationFluency> programFluency(const state::PracticeProgram& program,
                                             const std::vector<state::AnswerRecord>& answers) {
    return programFluency(program, fluentFacts(answers, program.thresholdMs));
}

std::optional<int> currentOperation(const std::vector<OperationFluency>& byOperation) {
    for (const OperationFluency& f : byOperation)
        if (!f.done()) return f.op;
    return std::nullopt;
}

}  // namespace practice
