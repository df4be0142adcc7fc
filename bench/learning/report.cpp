#include "report.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace bench {
namespace {

const ChildMean* find(const std::vector<ChildMean>& all, ChildKind k) {
    for (const ChildMean& c : all)
        if (c.kind == k) return &c;
    return nullptr;
}

double share(double part, double whole) { return whole > 0 ? 100 * part / whole : 0; }

}  // namespace

ChildMean average(ChildKind kind, const ModelParams& model, const GameSetup& game, int seeds) {
    ChildMean m;
    m.kind = kind;
    for (int s = 1; s <= seeds; ++s) {
        const ChildRun r = liveMonth(kind, model, game, static_cast<std::uint64_t>(s));
        for (std::size_t i = 0; i < 3; ++i) {
            m.fluent[i] += r.fluent[i];
            m.met[i] += r.met[i];
            m.gameFluent[i] += r.gameFluent[i];
        }
        for (std::size_t i = 0; i < 5; ++i) m.fluentByOp[i] += r.fluentByOp[i];
        m.answers += r.answers;
        m.practiceAnswers += r.practiceAnswers;
        m.placementAnswers += r.placementAnswers;
        m.firstSessionAnswers += r.firstSessionAnswers;
        m.firstSessionPlacement += r.firstSessionPlacement;
        m.knownBefore += r.knownBefore;
        m.knownFluentAtStart += r.knownFluentAtStart;
        m.answersAfterDay3 += r.answersAfterDay3;
        m.knownAnswersAfterDay3 += r.knownAnswersAfterDay3;
        m.newFluent += r.newFluent;
        m.firstSessionFacts += r.firstSessionFacts;
        m.firstSessionMost += r.firstSessionMost;
        m.mostInASession = std::max(m.mostInASession, r.mostInASession);
        m.fewestFirstSessionFacts =
            s == 1 ? r.firstSessionFacts : std::min(m.fewestFirstSessionFacts, r.firstSessionFacts);
        m.levelsPlayed += r.levelsPlayed;
        m.levelsLost += r.levelsLost;
        m.highestLevel += r.highestLevel;
    }
    const double n = seeds;
    for (std::size_t i = 0; i < 3; ++i) {
        m.fluent[i] /= n;
        m.met[i] /= n;
        m.gameFluent[i] /= n;
    }
    for (double& v : m.fluentByOp) v /= n;
    for (double* v :
         {&m.answers, &m.practiceAnswers, &m.placementAnswers, &m.firstSessionAnswers, &m.firstSessionPlacement,
          &m.knownBefore, &m.knownFluentAtStart, &m.answersAfterDay3, &m.knownAnswersAfterDay3, &m.newFluent,
          &m.firstSessionFacts, &m.firstSessionMost, &m.levelsPlayed, &m.levelsLost, &m.highestLevel})
        *v /= n;
    return m;
}

std::vector<ChildMean> allChildren(const ModelParams& model, const GameSetup& game, int seeds) {
    std::vector<ChildMean> out;
    for (ChildKind k : kChildren) out.push_back(average(k, model, game, seeds));
    return out;
}

double knownShare(const ChildMean& b) { return share(b.knownAnswersAfterDay3, b.answersAfterDay3); }

namespace {

struct Goals {
    bool a, bKnown, bNew, c, firstFacts, firstMost;
};

std::optional<Goals> goalsOf(const std::vector<ChildMean>& children) {
    const ChildMean* a = find(children, ChildKind::Fresh);
    const ChildMean* b = find(children, ChildKind::Knows);
    const ChildMean* c = find(children, ChildKind::Mixed);
    if (!a || !b || !c) return std::nullopt;
    return Goals{a->fluent[2] >= 26,
                 knownShare(*b) <= 10,
                 b->newFluent >= 20,
                 c->fluent[2] * 2 >= a->fluent[2],
                 a->fewestFirstSessionFacts >= 12,
                 a->mostInASession <= 5};
}

}  // namespace

int goalsMet(const std::vector<ChildMean>& children) {
    const std::optional<Goals> g = goalsOf(children);
    if (!g) return 0;
    return int{g->a} + int{g->bKnown} + int{g->bNew} + int{g->c} + int{g->firstFacts} + int{g->firstMost};
}

void printModel(const std::string& title, const std::vector<ChildMean>& children) {
    std::printf("%s\n", title.c_str());
    std::printf("  %-24s %7s %5s %5s   %7s %5s %5s   %7s %8s %6s\n", "child", "fluent7", "14", "30", "met7", "14", "30",
                "answers", "practice", "game30");
    for (const ChildMean& c : children) {
        std::printf("  %-24s %7.1f %5.1f %5.1f   %7.1f %5.1f %5.1f   %7.0f %8.0f %6.1f\n", childName(c.kind),
                    c.fluent[0], c.fluent[1], c.fluent[2], c.met[0], c.met[1], c.met[2], c.answers, c.practiceAnswers,
                    c.gameFluent[2]);
    }
    std::printf("  (game30: fluent on day 30 by the game's own rule, from the answer history)\n");
    for (const ChildMean& c : children) {
        std::printf("  %.3s fluent on day 30 by operation: + %.1f, - %.1f, x %.1f, : %.1f; placement answers %.0f\n",
                    childName(c.kind), c.fluentByOp[1], c.fluentByOp[2], c.fluentByOp[3], c.fluentByOp[4],
                    c.placementAnswers);
    }
    if (const ChildMean* a = find(children, ChildKind::Fresh)) {
        std::printf(
            "  (a) first session: %.0f answers (%.0f placement), %.1f different facts (fewest %d), one fact asked at "
            "most %.1f times; most in any session %d\n",
            a->firstSessionAnswers, a->firstSessionPlacement, a->firstSessionFacts, a->fewestFirstSessionFacts,
            a->firstSessionMost, a->mostInASession);
    }
    if (const ChildMean* b = find(children, ChildKind::Knows)) {
        std::printf(
            "  (b) %.0f facts known before day 1 (%.0f fluent then); after day 3 %.0f of %.0f answers "
            "(%.1f %%) to them; new facts fluent on day 30: %.1f\n",
            b->knownBefore, b->knownFluentAtStart, b->knownAnswersAfterDay3, b->answersAfterDay3,
            share(b->knownAnswersAfterDay3, b->answersAfterDay3), b->newFluent);
    }
    if (const ChildMean* c = find(children, ChildKind::Mixed)) {
        std::printf("  (c) levels: %.0f played, %.0f lost, highest level %.1f\n", c->levelsPlayed, c->levelsLost,
                    c->highestLevel);
    }
}

void printGoals(const std::vector<ChildMean>& children) {
    const std::optional<Goals> g = goalsOf(children);
    if (!g) return;
    auto mark = [](bool ok) { return ok ? "met" : "NOT met"; };
    std::printf(
        "  goals: (a) >= 26 fluent: %s; (b) <= 10 %% to known: %s, >= 20 new fluent: %s; "
        "(c) >= half of (a): %s; first session >= 12 facts: %s, none > 5 times: %s\n",
        mark(g->a), mark(g->bKnown), mark(g->bNew), mark(g->c), mark(g->firstFacts), mark(g->firstMost));
}

}  // namespace bench
