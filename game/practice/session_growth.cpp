#include "practice/session_growth.hpp"

namespace practice {

int factsStronger(const MemoryBook& start, const MemoryBook& end) {
    int n = 0;
    for (const auto& [fact, now] : end.facts()) {
        const FactMemory* before = start.find(fact);
        if (before ? now.memory.stability > before->memory.stability : now.quickInARow > 0) ++n;
    }
    return n;
}

std::optional<ScoreRise> biggestRise(const std::vector<OperationFluency>& start,
                                     const std::vector<OperationFluency>& end) {
    std::optional<ScoreRise> best;
    for (const OperationFluency& now : end) {
        for (const OperationFluency& was : start) {
            if (was.op != now.op || now.score() <= was.score()) continue;
            if (!best || now.score() - was.score() > best->to - best->from) best = ScoreRise{now.op, was.score(), now.score()};
        }
    }
    return best;
}

}  // namespace practice
