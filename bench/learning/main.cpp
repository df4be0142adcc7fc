// Learning benchmark: three simulated children, each 30 days of 5 minutes,
// playing the game's own levels and practice code in-process, under two
// learner models of a different form. Not a test: it prints its figures.
//
//   bench_learning [--seeds N] [--model powerlaw|exponential|both]
//                  [--set "name=value"]... [--rule name=value]...
//                  [--sweep name=v1,v2,...]... [--program TEXT] [--sensitivity]
//
// --seeds: children per figure (different random draws), 10 unless given;
// --model: which learner model, both unless given;
// --set: a model parameter changed (the names as --sensitivity prints them);
// --rule: one of the practice engine's rules changed (rules.cpp names them);
// --sweep: instead of the tables, a line for every combination of the swept
// rules' values, both models side by side;
// --program: every child's practice program, in the compact form a school's
// launch data carries ("ops=3,4;facts=to9;ms=3000"; parts left out are the
// default's), in place of each child's default;
// --sensitivity: after the tables, each parameter of each model moved to
// two thirds and to one and a half of its value.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "eng/log.hpp"
#include "report.hpp"
#include "sweeps.hpp"

namespace {

using namespace bench;

struct Options {
    int seeds = 10;
    std::vector<ModelKind> models{ModelKind::PowerLaw, ModelKind::Exponential};
    std::vector<std::pair<std::string, double>> changed;
    RuleChanges rules;
    std::vector<RuleSweep> sweeps;
    std::optional<state::PracticeProgram> program;
    bool sensitivity = false;
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr,
                 "bench_learning: %s\nusage: bench_learning [--seeds N] [--model powerlaw|exponential|both] "
                 "[--set \"name=value\"]... [--rule name=value]... [--sweep name=v1,v2,...]... [--program TEXT] "
                 "[--sensitivity]\n",
                 why.c_str());
    std::exit(2);
}

// "name=rest": the name and what follows the '='.
std::pair<std::string, std::string> split(const std::string& flag, const std::string& value) {
    const auto eq = value.find('=');
    if (eq == std::string::npos || eq == 0) usage(flag + " takes name=value");
    return {value.substr(0, eq), value.substr(eq + 1)};
}

std::vector<int> numbers(const std::string& list) {
    std::vector<int> out;
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string one = list.substr(from, comma - from);
        if (one.empty() || one.find_first_not_of("-0123456789") != std::string::npos)
            usage("not a list of whole numbers: " + list);
        out.push_back(std::atoi(one.c_str()));
        from = comma + 1;
    }
    return out;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--sensitivity") {
            o.sensitivity = true;
            continue;
        }
        if (i + 1 >= argc) usage("no value after " + flag);
        const std::string value = argv[++i];
        if (flag == "--seeds") {
            o.seeds = std::max(1, std::atoi(value.c_str()));
        } else if (flag == "--model") {
            if (value == "powerlaw") {
                o.models = {ModelKind::PowerLaw};
            } else if (value == "exponential") {
                o.models = {ModelKind::Exponential};
            } else if (value != "both") {
                usage("no model " + value);
            }
        } else if (flag == "--program") {
            o.program = state::programFromText(value, state::PracticeProgram{});
            if (!o.program) usage("not a practice program: " + value);
        } else if (flag == "--set") {
            const auto [name, v] = split(flag, value);
            o.changed.emplace_back(name, std::atof(v.c_str()));
        } else if (flag == "--rule" || flag == "--sweep") {
            const auto [name, v] = split(flag, value);
            if (!isRule(name)) usage("no rule " + name);
            const std::vector<int> values = numbers(v);
            if (flag == "--sweep") {
                o.sweeps.emplace_back(name, values);
            } else if (values.size() == 1) {
                o.rules.emplace_back(name, values[0]);
            } else {
                usage("--rule takes one value");
            }
        } else {
            usage("unknown flag " + flag);
        }
    }
    return o;
}

// The changes that name a parameter of this model.
ModelParams paramsFor(ModelKind k, const std::vector<std::pair<std::string, double>>& changed) {
    ModelParams p{k, {}};
    for (const auto& c : changed)
        for (const auto& [name, value] : defaultParams(k))
            if (name == c.first) p.changed.push_back(c);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    eng::setLogToStderr(false);
    std::vector<ModelParams> models;
    for (ModelKind k : o.models) models.push_back(paramsFor(k, o.changed));
    for (const auto& c : o.changed) {
        bool known = false;
        for (const ModelParams& m : models) known = known || !paramsFor(m.kind, {c}).changed.empty();
        if (!known) usage("no parameter \"" + c.first + "\" in the models chosen");
    }
    std::printf("Learning benchmark: 30 days of 5 minutes, difficulty 2, every operation on; means of %d children\n",
                o.seeds);
    std::printf("(fluent: recall >= 90 %% and a recalled answer within the threshold at the start of the next day)\n");
    const GameSetup game{rulesWith(o.rules), o.program};
    std::printf("practice program: %s\n", o.program ? state::programText(*o.program).c_str() : "each child's default");
    if (!o.sweeps.empty()) {
        printRuleSweep(models, o.rules, o.sweeps, game, o.seeds);
        return 0;
    }
    std::printf("practice rules: %s\n\n", rulesText(o.rules).c_str());
    for (const ModelParams& m : models) {
        const std::vector<ChildMean> c = allChildren(m, game, o.seeds);
        printModel(std::string("Model: ") + modelName(m.kind), c);
        printGoals(c);
        std::printf("\n");
    }
    if (o.sensitivity)
        for (const ModelParams& m : models) printSensitivity(m, o.rules, game, o.seeds);
    return 0;
}
