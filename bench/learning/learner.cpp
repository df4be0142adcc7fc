// The choice of learner model by name and kind.

#include "learner_kit.hpp"

namespace bench {

const char* modelName(ModelKind k) { return k == ModelKind::PowerLaw ? "power law" : "exponential"; }

std::vector<std::pair<std::string, double>> defaultParams(ModelKind k) {
    return k == ModelKind::PowerLaw ? powerLawParams() : exponentialParams();
}

std::unique_ptr<Learner> makeLearner(const ModelParams& p, std::uint64_t seed) {
    return p.kind == ModelKind::PowerLaw ? makePowerLaw(p.changed, seed) : makeExponential(p.changed, seed);
}

}  // namespace bench
