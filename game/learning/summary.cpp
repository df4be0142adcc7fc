#include "learning/summary.hpp"

#include <algorithm>

namespace learning {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;

int firstNumber(int op) { return op == 3 || op == 4 ? 1 : 0; }

// Where a fact sits in its operation's grid.
struct Cell {
    int row, col;
};
Cell cellOf(const Fact& f) {
    switch (f.op) {
        case 2: return {f.y, f.x - f.y};
        case 4: return {f.y, f.y != 0 ? f.x / f.y : 0};
        default: return {f.x, f.y};
    }
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

Fact Grid::factAt(int row, int col) const {
    switch (op) {
        case 2: return {2, row + col, row};
        case 4: return {4, row * col, row};
        // As the grid reads: the row's number first. The twin below the
        // diagonal is the same fact to the history (planOf brings them together).
        default: return {op, row, col};
    }
}

std::int64_t localDay(std::int64_t unixMs, int utcOffsetMinutes) {
    return floorDiv(unixMs + std::int64_t(utcOffsetMinutes) * 60'000, kDayMs);
}

namespace {
// A plan is missed today when its fact's last answer was wrong and given on
// the local day of `now`.
void markMissedToday(Summary& s, const std::vector<state::AnswerRecord>& answers, eng::WallTime now) {
    const std::int64_t today = localDay(now.unixMs, now.utcOffsetMinutes);
    std::map<Fact, const state::AnswerRecord*> last;
    for (const state::AnswerRecord& a : answers) last[factOf(a)] = &a;
    for (FactPlan& p : s.plans) {
        auto it = last.find(p.fact);
        p.missedToday = it != last.end() && !it->second->right &&
                        localDay(it->second->atMs, it->second->utcOffsetMinutes) == today;
    }
}
}  // namespace

const FactPlan* Summary::planOf(const Fact& f) const {
    Fact key = f;
    if ((key.op == 1 || key.op == 3) && key.y < key.x) std::swap(key.x, key.y);
    auto it = std::lower_bound(plans.begin(), plans.end(), key,
                               [](const FactPlan& p, const Fact& k) { return p.fact < k; });
    return it != plans.end() && it->fact == key ? &*it : nullptr;
}

Summary summarize(const std::vector<state::AnswerRecord>& answers, eng::WallTime now, const FactPlanner& planner,
                  const ProgramScorer& scorer) {
    Summary s;
    if (scorer) {
        s.scores = scorer(answers);
        s.scored = true;
    }
    s.madeAtMs = now.unixMs;
    s.utcOffsetMinutes = now.utcOffsetMinutes;
    if (planner) {
        s.plans = planner(answers, now);
        std::sort(s.plans.begin(), s.plans.end(), [](const FactPlan& a, const FactPlan& b) { return a.fact < b.fact; });
        markMissedToday(s, answers, now);
    }
    const std::map<Fact, FactStats> facts = masteryByFact(answers);

    // Grids: from the operation's first number to the largest number seen,
    // at least ten more, at most kMaxGridSpan a side.
    for (int op = 1; op <= 4; ++op) {
        Grid& g = s.grids[static_cast<std::size_t>(op - 1)];
        g.op = op;
        g.lo = firstNumber(op);
        int hi = g.lo + 10;
        for (const auto& [fact, stats] : facts) {
            if (fact.op != op) continue;
            const Cell c = cellOf(fact);
            hi = std::max({hi, c.row, c.col});
        }
        g.hi = std::min(hi, g.lo + kMaxGridSpan - 1);
        g.cells.assign(static_cast<std::size_t>(g.span() * g.span()), FactState::NotSeen);
        auto& counts = s.counts[static_cast<std::size_t>(op - 1)];
        for (const auto& [fact, stats] : facts) {
            if (fact.op != op) continue;
            const FactState state = stats.state;  // a plain copy: older compilers cannot capture bindings
            counts.byState[static_cast<std::size_t>(state)] += 1;
            const Cell c = cellOf(fact);
            auto put = [&](int r, int col) {
                if (r < g.lo || r > g.hi || col < g.lo || col > g.hi) return;
                g.cells[static_cast<std::size_t>((r - g.lo) * g.span() + (col - g.lo))] = state;
            };
            put(c.row, c.col);
            if (op == 1 || op == 3) put(c.col, c.row);
        }
    }

    // Days and weeks by the local calendar of each answer.
    const std::int64_t today = localDay(now.unixMs, now.utcOffsetMinutes);
    std::array<std::vector<int>, kWeeks> weekTimes;
    std::map<Fact, Missed> missed;
    // Practice sessions: a run of practice answers (placement's included) on
    // one day, with no level's answer and no pause over kPracticeGapMs.
    const state::AnswerRecord* previous = nullptr;
    for (const state::AnswerRecord& a : answers) {
        const bool practice = state::inPractice(a.mode);
        const bool newSession = practice && (!previous || !state::inPractice(previous->mode) ||
                                             localDay(previous->atMs, previous->utcOffsetMinutes) !=
                                                 localDay(a.atMs, a.utcOffsetMinutes) ||
                                             a.atMs - previous->atMs > kPracticeGapMs || a.atMs < previous->atMs);
        previous = &a;
        ++s.answers;
        s.right += a.right ? 1 : 0;
        if (a.op >= 1 && a.op <= 4) ++s.answersByOp[static_cast<std::size_t>(a.op - 1)];
        const std::int64_t ago = today - localDay(a.atMs, a.utcOffsetMinutes);
        if (ago < 0) continue;  // a clock set back later: not placed on a day
        if (ago < kDays) {
            Day& d = s.days[static_cast<std::size_t>(kDays - 1 - ago)];
            (a.right ? d.right : d.wrong) += 1;
            if (newSession) {
                d.practiceSessions += 1;
                s.practiceSessions += 1;
            }
        }
        if (ago < 7 * kWeeks) {
            const auto w = static_cast<std::size_t>(kWeeks - 1 - ago / 7);
            s.weeks[w].answers += 1;
            s.weeks[w].right += a.right ? 1 : 0;
            weekTimes[w].push_back(a.timeMs);
        }
        if (ago < 7) {
            Missed& m = missed[factOf(a)];
            m.fact = factOf(a);
            m.attempts += 1;
            m.wrong += a.right ? 0 : 1;
        }
    }
    for (std::size_t w = 0; w < s.weeks.size(); ++w) s.weeks[w].medianMs = medianOf(std::move(weekTimes[w]));

    for (auto& [fact, m] : missed)
        if (m.wrong > 0) s.missedThisWeek.push_back(m);
    // Most wrong first; among equals the lower share right, then the fact's order.
    std::stable_sort(s.missedThisWeek.begin(), s.missedThisWeek.end(), [](const Missed& a, const Missed& b) {
        if (a.wrong != b.wrong) return a.wrong > b.wrong;
        return a.wrong * b.attempts > b.wrong * a.attempts;
    });
    if (s.missedThisWeek.size() > kMissedShown) s.missedThisWeek.resize(kMissedShown);
    return s;
}

}  // namespace learning
