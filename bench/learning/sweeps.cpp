#include "sweeps.hpp"

#include <cstdio>

#include "report.hpp"

namespace bench {
namespace {

// The figures of one row: (a) on day 30, (a)'s first session, (b)'s known
// share and new facts fluent, (c) on day 30, the goals met.
void printFigures(const std::vector<ChildMean>& c) {
    std::printf(" | %5.1f %4d %3d %5.1f%% %5.1f %5.1f  %d/6", c[0].fluent[2], c[0].fewestFirstSessionFacts,
                c[0].mostInASession, knownShare(c[1]), c[1].newFluent, c[2].fluent[2], goalsMet(c));
}

const char* const kFiguresHead = " |  a d30 1st> max  b kn% b new c d30 goals";

}  // namespace

void printSensitivity(const ModelParams& base, const RuleChanges& rules, const GameSetup& game, int seeds) {
    std::printf("\nSensitivity, %s model, rules %s (means of %d children):\n", modelName(base.kind),
                rulesText(rules).c_str(), seeds);
    std::printf("  %-24s %8s", "parameter", "value");
    std::fputs(kFiguresHead, stdout);
    std::printf("\n");
    for (const auto& [name, value0] : defaultParams(base.kind)) {
        for (double factor : {2.0 / 3, 1.5}) {
            // A share (below 1) that would pass 1 goes half-way to 1.
            const double value = value0 < 1 && value0 * factor > 1 ? (1 + value0) / 2 : value0 * factor;
            ModelParams p = base;
            p.changed.emplace_back(name, value);
            std::printf("  %-24s %8.3g", name.c_str(), value);
            printFigures(allChildren(p, game, seeds));
            std::printf("\n");
        }
    }
}

void printRuleSweep(const std::vector<ModelParams>& models, const RuleChanges& rules,
                    const std::vector<RuleSweep>& sweeps, const GameSetup& game, int seeds) {
    std::printf(
        "\nRules swept on top of %s (means of %d children; 1st>: fewest facts in a first session, max: most "
        "times one fact in a session):\n  %-36s",
        rulesText(rules).c_str(), seeds, "rules");
    for (const ModelParams& m : models) {
        std::fputs(kFiguresHead, stdout);
        std::printf(" (%s)", modelName(m.kind));
    }
    std::printf("\n");
    // Every combination, the last rule changing fastest.
    std::vector<std::size_t> at(sweeps.size(), 0);
    while (true) {
        RuleChanges row = rules, shown;
        for (std::size_t i = 0; i < sweeps.size(); ++i) {
            row.emplace_back(sweeps[i].first, sweeps[i].second[at[i]]);
            shown.emplace_back(sweeps[i].first, sweeps[i].second[at[i]]);
        }
        std::printf("  %-36s", rulesText(shown).c_str());
        GameSetup g = game;
        g.rules = rulesWith(row);
        for (const ModelParams& m : models) printFigures(allChildren(m, g, seeds));
        std::printf("\n");
        std::fflush(stdout);
        std::size_t i = sweeps.size();
        while (i > 0 && ++at[i - 1] == sweeps[i - 1].second.size()) at[--i] = 0;
        if (i == 0) break;
    }
}

}  // namespace bench
