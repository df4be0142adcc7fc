#include "learning/mastery.hpp"

#include <algorithm>

namespace learning {

Fact factOf(const state::AnswerRecord& a) {
    Fact f{a.op, a.x, a.y};
    if ((a.op == 1 || a.op == 3) && f.y < f.x) std::swap(f.x, f.y);
    return f;
}

int answerOf(const Fact& f) {
    switch (f.op) {
        case 2: return f.x - f.y;
        case 3: return f.x * f.y;
        case 4: return f.y != 0 ? f.x / f.y : 0;
        default: return f.x + f.y;
    }
}

std::string factText(const Fact& f) {
    const char* sign = " + ";
    if (f.op == 2) sign = " - ";
    if (f.op == 3) sign = " x ";
    if (f.op == 4) sign = " \xC3\xB7 ";
    return std::to_string(f.x) + sign + std::to_string(f.y);
}

FactState stateOf(const std::vector<Attempt>& attempts) {
    if (attempts.empty()) return FactState::NotSeen;
    const std::size_t from = attempts.size() > kWindow ? attempts.size() - kWindow : 0;
    int right = 0, quick = 0;
    for (std::size_t i = from; i < attempts.size(); ++i) {
        if (!attempts[i].right) continue;
        ++right;
        if (attempts[i].timeMs < kKnownWithinMs) ++quick;
    }
    if (quick >= kKnownRight) return FactState::Known;
    if (right >= kShakyRight) return FactState::Shaky;
    return FactState::Learning;
}

int medianOf(std::vector<int> times) {
    if (times.empty()) return 0;
    const auto mid = times.begin() + static_cast<std::ptrdiff_t>((times.size() - 1) / 2);
    std::nth_element(times.begin(), mid, times.end());
    return *mid;
}

std::map<Fact, FactStats> masteryByFact(const std::vector<state::AnswerRecord>& answers) {
    std::map<Fact, std::vector<Attempt>> byFact;
    for (const state::AnswerRecord& a : answers) byFact[factOf(a)].push_back({a.right, a.timeMs});
    std::map<Fact, FactStats> out;
    for (auto& [fact, list] : byFact) {
        FactStats s;
        s.fact = fact;
        s.attempts = static_cast<int>(list.size());
        std::vector<int> times;
        times.reserve(list.size());
        for (const Attempt& t : list) {
            s.right += t.right ? 1 : 0;
            times.push_back(t.timeMs);
        }
        s.medianMs = medianOf(std::move(times));
        s.state = stateOf(list);
        out.emplace(fact, s);
    }
    return out;
}

}  // namespace learning
