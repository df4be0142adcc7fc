#pragma once
// Tables of how the figures move: with a learner model's parameters (the
// sensitivity table), and with the practice engine's rules (the sweeps the
// engine's sizes are chosen by).

#include <string>
#include <utility>
#include <vector>

#include "children.hpp"
#include "learner.hpp"
#include "rules.hpp"

namespace bench {

// One rule and the values it takes in a sweep.
using RuleSweep = std::pair<std::string, std::vector<int>>;

// Each parameter of the model moved to two thirds and to one and a half of
// its value, the rest as `base` has them.
void printSensitivity(const ModelParams& base, const RuleChanges& rules, const GameSetup& game, int seeds);

// Every combination of the swept rules' values (on top of `rules`), a line
// each with both models' figures side by side.
void printRuleSweep(const std::vector<ModelParams>& models, const RuleChanges& rules,
                    const std::vector<RuleSweep>& sweeps, const GameSetup& game, int seeds);

}  // namespace bench
