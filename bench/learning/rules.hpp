#pragma once
// The practice engine's rules by name (the fields of practice::SessionRules
// and of its placement's rules), so the benchmark can set them and sweep
// them; the game itself always plays the defaults.

#include <string>
#include <utility>
#include <vector>

#include "practice/session.hpp"

namespace bench {

using RuleChanges = std::vector<std::pair<std::string, int>>;

// Every rule's name with its default value.
RuleChanges ruleDefaults();
// Whether `name` is a rule.
bool isRule(const std::string& name);
// The defaults with the named rules changed (the names checked beforehand).
practice::SessionRules rulesWith(const RuleChanges& changed);
// "workingSet=6 reviewsBetween=3", or "defaults".
std::string rulesText(const RuleChanges& changed);

}  // namespace bench
