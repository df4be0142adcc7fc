#include "practice/grading.hpp"

#include <algorithm>
#include <map>

#include "learning/mastery.hpp"

namespace practice {

Grade gradeOf(bool right, int timeMs, int tapMs) {
    if (!right) return Grade::Again;
    // A tap time of 1500 moves the limit to 3500 ms; one of 800 leaves it at 3000.
    const int slowAfter = std::max(kFluentWithinMs, tapMs > 0 ? tapMs + kHardOverTapMs : 0);
    if (timeMs > slowAfter) return Grade::Hard;
    if (tapMs > 0 && timeMs <= tapMs + kEasyOverTapMs) return Grade::Easy;
    return Grade::Good;
}

Grade gradeOfFirst(bool right, int timeMs, int tapMs) {
    if (right && timeMs < kFluentWithinMs) return Grade::Easy;
    return gradeOf(right, timeMs, tapMs);
}

int measureTapTime(const std::vector<state::AnswerRecord>& answers) {
    struct Record {
        std::vector<learning::Attempt> attempts;
        int fastestRight = 0;
        bool anyRight = false;
    };
    std::map<learning::Fact, Record> byFact;
    for (const state::AnswerRecord& a : answers) {
        Record& r = byFact[learning::factOf(a)];
        r.attempts.push_back({a.right, a.timeMs});
        if (a.right && (!r.anyRight || a.timeMs < r.fastestRight)) {
            r.fastestRight = a.timeMs;
            r.anyRight = true;
        }
    }
    std::vector<int> fastest;
    for (const auto& [fact, r] : byFact) {
        if (learning::stateOf(r.attempts) == learning::FactState::Known) fastest.push_back(r.fastestRight);
    }
    if (fastest.size() < static_cast<std::size_t>(kTapTimeFacts)) return 0;
    return std::max(1, learning::medianOf(std::move(fastest)));
}

}  // namespace practice
