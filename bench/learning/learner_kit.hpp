#pragma once
// What the learner models share: a table of a model's parameters by name, so
// the sensitivity table can move any one of them, and the models' makers.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "learner.hpp"

namespace bench {

template <class Model>
class ParamTable {
public:
    struct Row {
        const char* name;
        double Model::*field;
    };
    explicit ParamTable(std::vector<Row> rows) : rows_(std::move(rows)) {}

    std::vector<std::pair<std::string, double>> defaults() const {
        const Model m{};
        std::vector<std::pair<std::string, double>> out;
        for (const Row& r : rows_) out.emplace_back(r.name, m.*(r.field));
        return out;
    }
    // The defaults with the named parameters changed; an unknown name stops
    // the benchmark, as its figures would be of another model than asked.
    Model with(const std::vector<std::pair<std::string, double>>& changed) const {
        Model m{};
        for (const auto& [name, value] : changed) {
            bool found = false;
            for (const Row& r : rows_) {
                if (name != r.name) continue;
                m.*(r.field) = value;
                found = true;
            }
            if (!found) {
                std::fprintf(stderr, "bench_learning: no parameter \"%s\" in this model\n", name.c_str());
                std::exit(2);
            }
        }
        return m;
    }

private:
    std::vector<Row> rows_;
};

std::vector<std::pair<std::string, double>> powerLawParams();
std::unique_ptr<Learner> makePowerLaw(const std::vector<std::pair<std::string, double>>& changed, std::uint64_t seed);
std::vector<std::pair<std::string, double>> exponentialParams();
std::unique_ptr<Learner> makeExponential(const std::vector<std::pair<std::string, double>>& changed,
                                         std::uint64_t seed);

}  // namespace bench
