#include "rules.hpp"

namespace bench {
namespace {

struct Rule {
    const char* name;
    int& (*field)(practice::SessionRules&);
};

const Rule kRules[] = {
    {"workingSet", [](practice::SessionRules& r) -> int& { return r.workingSet; }},
    {"inProgress", [](practice::SessionRules& r) -> int& { return r.inProgress; }},
    {"reviewsBetween", [](practice::SessionRules& r) -> int& { return r.reviewsBetween; }},
    {"maxPerFact", [](practice::SessionRules& r) -> int& { return r.maxPerFact; }},
    {"againAfterMin", [](practice::SessionRules& r) -> int& { return r.againAfterMin; }},
    {"againAfterMax", [](practice::SessionRules& r) -> int& { return r.againAfterMax; }},
    {"gap", [](practice::SessionRules& r) -> int& { return r.gap; }},
    {"settleAfterQuick", [](practice::SessionRules& r) -> int& { return r.settleAfterQuick; }},
    {"settleDays", [](practice::SessionRules& r) -> int& { return r.settleDays; }},
    {"learntAfterMisses", [](practice::SessionRules& r) -> int& { return r.learntAfterMisses; }},
    {"placement.perBand", [](practice::SessionRules& r) -> int& { return r.placement.perBand; }},
    {"placement.minAsked", [](practice::SessionRules& r) -> int& { return r.placement.minAsked; }},
    {"placement.stopAfterMissedBands",
     [](practice::SessionRules& r) -> int& { return r.placement.stopAfterMissedBands; }},
};

}  // namespace

RuleChanges ruleDefaults() {
    practice::SessionRules r;
    RuleChanges out;
    for (const Rule& rule : kRules) out.emplace_back(rule.name, rule.field(r));
    return out;
}

bool isRule(const std::string& name) {
    for (const Rule& rule : kRules)
        if (name == rule.name) return true;
    return false;
}

practice::SessionRules rulesWith(const RuleChanges& changed) {
    practice::SessionRules r;
    for (const auto& [name, value] : changed)
        for (const Rule& rule : kRules)
            if (name == rule.name) rule.field(r) = value;
    return r;
}

std::string rulesText(const RuleChanges& changed) {
    if (changed.empty()) return "defaults";
    std::string out;
    for (const auto& [name, value] : changed) out += (out.empty() ? "" : " ") + name + "=" + std::to_string(value);
    return out;
}

}  // namespace bench
