// Learning benchmark: three simulated children, each 30 days of 5 minutes,
// playing the game's own levels and practice code in-process, under two
// learner models of a different form. Not a test: it prints its figures.
//
//   bench_learning [--seeds N] [--model powerlaw|exponential|both]
//                  [--set "name=value"]... [--sensitivity]
//
// --seeds: children per row (different random draws), 10 unless given;
// --model: which learner model, both unless given;
// --set: a model parameter changed (the names as --sensitivity prints them);
// --sensitivity: after the tables, each parameter of each model moved to
// two thirds and to one and a half of its value, and the figures that move.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "eng/log.hpp"
#include "report.hpp"

namespace {

using namespace bench;

struct Options {
    int seeds = 10;
    std::vector<ModelKind> models{ModelKind::PowerLaw, ModelKind::Exponential};
    std::vector<std::pair<std::string, double>> changed;
    bool sensitivity = false;
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "bench_learning: %s\nusage: bench_learning [--seeds N] [--model powerlaw|exponential|both] "
                 "[--set \"name=value\"]... [--sensitivity]\n",
                 why);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--sensitivity") {
            o.sensitivity = true;
            continue;
        }
        if (i + 1 >= argc) usage(("no value after " + flag).c_str());
        const std::string value = argv[++i];
        if (flag == "--seeds") {
            o.seeds = std::max(1, std::atoi(value.c_str()));
        } else if (flag == "--model") {
            if (value == "powerlaw")
                o.models = {ModelKind::PowerLaw};
            else if (value == "exponential")
                o.models = {ModelKind::Exponential};
            else if (value != "both")
                usage(("no model " + value).c_str());
        } else if (flag == "--set") {
            const auto eq = value.find('=');
            if (eq == std::string::npos) usage("--set takes name=value");
            o.changed.emplace_back(value.substr(0, eq), std::atof(value.c_str() + eq + 1));
        } else {
            usage(("unknown flag " + flag).c_str());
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

std::vector<ChildMean> allChildren(const ModelParams& p, int seeds) {
    std::vector<ChildMean> out;
    for (ChildKind k : kChildren) out.push_back(average(k, p, seeds));
    return out;
}

void sensitivity(ModelKind k, const Options& o) {
    std::printf("\nSensitivity, %s model (means of %d children; a d30 / b to known %% / b new fluent / c d30):\n",
                modelName(k), o.seeds);
    for (const auto& [name, base] : defaultParams(k)) {
        for (double factor : {2.0 / 3, 1.5}) {
            // A share (at most 1) that would pass 1 goes half-way to 1.
            const double value = base <= 1 && base * factor > 1 ? (1 + base) / 2 : base * factor;
            ModelParams p = paramsFor(k, o.changed);
            p.changed.emplace_back(name, value);
            const std::vector<ChildMean> c = allChildren(p, o.seeds);
            const double known =
                c[1].answersAfterDay3 > 0 ? 100 * c[1].knownAnswersAfterDay3 / c[1].answersAfterDay3 : 0;
            std::printf("  %-24s %8.3g   %5.1f  %5.1f %%  %5.1f  %5.1f\n", name.c_str(), value, c[0].fluent[2], known,
                        c[1].newFluent, c[2].fluent[2]);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    eng::setLogToStderr(false);
    for (const auto& c : o.changed) {
        bool known = false;
        for (ModelKind k : o.models) known = known || !paramsFor(k, {c}).changed.empty();
        if (!known) usage(("no parameter \"" + c.first + "\" in the models chosen").c_str());
    }
    std::printf("Learning benchmark: 30 days of 5 minutes, difficulty 2, every operation on; means of %d children\n",
                o.seeds);
    std::printf(
        "(fluent: recall >= 90 %% and a recalled answer within the threshold at the start of the next day)\n\n");
    for (ModelKind k : o.models) {
        const ModelParams p = paramsFor(k, o.changed);
        const std::vector<ChildMean> c = allChildren(p, o.seeds);
        printModel(std::string("Model: ") + modelName(k), c);
        printGoals(c);
        std::printf("\n");
    }
    if (o.sensitivity)
        for (ModelKind k : o.models) sensitivity(k, o);
    return 0;
}
