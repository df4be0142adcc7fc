#include "practice/placement.hpp"

#include <algorithm>

#include "practice/fact_sets.hpp"

namespace practice {

std::vector<learning::Fact> placementPlan(int op, state::FactSet set, int perBand) {
    const std::vector<learning::Fact> all = factsOf(op, set);
    std::vector<learning::Fact> plan;
    const int take = std::max(1, perBand);
    for (std::size_t from = 0; from < all.size();) {
        std::size_t to = from;
        while (to < all.size() && partsOf(all[to]).large == partsOf(all[from]).large) ++to;
        const std::size_t n = to - from;
        const std::size_t k = std::min<std::size_t>(n, static_cast<std::size_t>(take));
        // k facts spread over the band: the middles of k equal parts.
        for (std::size_t i = 0; i < k; ++i) plan.push_back(all[from + (2 * i + 1) * n / (2 * k)]);
        from = to;
    }
    return plan;
}

Placement::Placement(int op, const state::PracticeProgram& program, const std::vector<state::AnswerRecord>& history,
                     const std::set<learning::Fact>& settled, PlacementRules rules)
    : op_(op),
      thresholdMs_(program.thresholdMs),
      rules_(rules),
      plan_(placementPlan(op, program.facts, rules.perBand)),
      settled_(settled) {
    const std::set<learning::Fact> inPlan(plan_.begin(), plan_.end());
    for (const state::AnswerRecord& a : history) {
        if (a.mode != state::AnswerMode::Placement || a.op != op) continue;
        const learning::Fact f = learning::factOf(a);
        if (!inPlan.count(f) || known_.count(f) || missed_.count(f)) continue;
        answered(f, a.right, a.timeMs);
    }
}

int Placement::bandOf(const learning::Fact& f) const { return partsOf(f).large; }

std::optional<learning::Fact> Placement::next() const {
    int missedInRow = 0;
    for (auto it = bandsTouched_.rbegin(); it != bandsTouched_.rend() && stoppedBands_.count(*it); ++it) ++missedInRow;
    if (missedInRow >= rules_.stopAfterMissedBands && asked_ >= rules_.minAsked) return std::nullopt;
    auto open = [&](const learning::Fact& f) { return !known_.count(f) && !missed_.count(f) && !settled_.count(f); };
    for (const learning::Fact& f : plan_)
        if (open(f) && !stoppedBands_.count(bandOf(f))) return f;
    // Fewer than minAsked so far: the stopped bands' other facts, easy first,
    // so that even a child who misses every band meets that many facts.
    if (asked_ < rules_.minAsked)
        for (const learning::Fact& f : plan_)
            if (open(f)) return f;
    return std::nullopt;
}

void Placement::answered(const learning::Fact& f, bool right, int timeMs) {
    const int band = bandOf(f);
    if (std::find(bandsTouched_.begin(), bandsTouched_.end(), band) == bandsTouched_.end())
        bandsTouched_.push_back(band);
    ++asked_;
    if (right && timeMs < thresholdMs_) {
        known_.insert(f);
        return;
    }
    missed_.insert(f);
    stoppedBands_.insert(band);
}

}  // namespace practice
