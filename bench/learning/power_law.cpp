// The first learner model: power-law forgetting with the activation of
// declarative memory.
//
// Memory of each fact follows the activation model of ACT-R as extended for
// spacing by Pavlik and Anderson (2005, "Practice and forgetting effects on
// vocabulary memory: an activation-based model of the spacing effect",
// Cognitive Science 29): every time the child meets a fact it leaves a trace;
// the fact's activation is
//     m(t) = ln( sum_j  w_j * (t - t_j)^(-d_j) ),
// so every trace fades as a power of its age, and the decay of a trace is
// d_j = c * e^m(t_j) + a: a trace laid down while the fact is still fresh
// (massed practice) fades faster than one laid down after some forgetting
// (spaced practice). The time between two days counts h times the clock time
// (their scaling of time outside the sessions). Recall succeeds with
// probability 1 / (1 + e^((tau - m) / s)) and then takes the ACT-R latency
// F * e^(-m) on top of the child's time to read three buttons and tap one, so
// answers shorten as a fact strengthens (Anderson and Lebiere 1998, "The
// atomic components of thought"). When recall fails the child guesses among
// the three buttons, right a third of the time, after a hesitation of 2.5 to
// 5 s. A trace's weight w_j says how much an answer teaches: a retrieval 1
// (retrieval practice strengthens most: Karpicke and Roediger 2007, 2008), a
// guess confirmed right 0.6 (the board says "Tacno", so the child has seen
// the fact with its answer), and so does a wrong answer after which the board
// shows the right one; a wrong answer with only its verdict 0.3 (the child
// only learns one number that it is not). a, c, tau, s and h are of the size Pavlik and
// Anderson fitted for adults learning word pairs; F, the tap time and the
// weights are our own choices for a child.
//
// A fact known for months before the first day carries a retrieval every
// five days over the eight months before it, every other day in its last
// month.

#include <cmath>
#include <map>
#include <random>

#include "learner_kit.hpp"

namespace bench {
namespace {

struct PowerLaw {
    double a = 0.177;        // decay intercept
    double c = 0.217;        // decay scale
    double tau = -0.704;     // recall threshold
    double s = 0.255;        // recall noise
    double h = 0.025;        // weight of the time between days
    double latencyF = 1.0;   // s, latency factor
    double tapS = 1.2;       // s, reading three buttons and tapping one
    double wRecalled = 1.0;  // trace weights
    double wGuessed = 0.6;
    double wWrong = 0.3;
};

const ParamTable<PowerLaw> kParams{{
    {"decay intercept a", &PowerLaw::a},
    {"decay scale c", &PowerLaw::c},
    {"threshold tau", &PowerLaw::tau},
    {"noise s", &PowerLaw::s},
    {"days' time h", &PowerLaw::h},
    {"latency F s", &PowerLaw::latencyF},
    {"tap time s", &PowerLaw::tapS},
    {"guessed weight", &PowerLaw::wGuessed},
    {"wrong weight", &PowerLaw::wWrong},
}};

class PowerLawChild final : public Learner {
public:
    PowerLawChild(const PowerLaw& m, std::uint64_t seed) : m_(m), rng_(seed) {}

    Answer decide(const Fact& f) override {
        const double act = activation(f);
        const double p = recallProbability(act);
        std::uniform_real_distribution<double> u(0, 1);
        if (u(rng_) < p) {
            std::lognormal_distribution<double> jitter(0, 0.15);
            return {true, true, m_.tapS + m_.latencyF * std::exp(-act) * jitter(rng_), p};
        }
        const bool right = u(rng_) < 1.0 / 3;
        return {right, false, m_.tapS + 2.5 + 2.5 * u(rng_), p};
    }

    void give(const Fact& f, const Answer& a, AfterMiss shown) override {
        const double act = activation(f);
        passInSession(a.seconds);
        const bool seenWhole = a.right || shown == AfterMiss::RightAnswer;
        const double weight = a.recalled ? m_.wRecalled : seenWhole ? m_.wGuessed : m_.wWrong;
        traces_[f].push_back({now_, decayAt(act), weight});
    }

    void passInSession(double seconds) override { now_ += seconds; }
    void passBetweenDays(double seconds) override { now_ += m_.h * seconds; }

    void knowBeforehand(const Fact& f) override {
        const double day = m_.h * 86400;
        std::vector<Trace>& t = traces_[f];
        t.clear();
        for (int daysBefore = 240; daysBefore >= 2; daysBefore -= daysBefore > 30 ? 5 : 2) {
            const double at = now_ - daysBefore * day;
            t.push_back({at, decayAt(activationAt(t, at)), m_.wRecalled});
        }
    }

    double recall(const Fact& f) const override { return recallProbability(activation(f)); }
    double recalledSeconds(const Fact& f) const override {
        const double act = activation(f);
        return std::isfinite(act) ? m_.tapS + m_.latencyF * std::exp(-act) : HUGE_VAL;
    }
    std::vector<Fact> facts() const override {
        std::vector<Fact> out;
        for (const auto& [f, t] : traces_) out.push_back(f);
        return out;
    }
    std::unique_ptr<Learner> clone() const override { return std::make_unique<PowerLawChild>(*this); }

private:
    struct Trace {
        double at, decay, weight;
    };
    static double activationAt(const std::vector<Trace>& traces, double at) {
        if (traces.empty()) return -HUGE_VAL;
        double sum = 0;
        for (const Trace& t : traces) sum += t.weight * std::pow(std::max(1.0, at - t.at), -t.decay);
        return std::log(sum);
    }
    double activation(const Fact& f) const {
        const auto it = traces_.find(f);
        return it == traces_.end() ? -HUGE_VAL : activationAt(it->second, now_);
    }
    double decayAt(double act) const { return std::isfinite(act) ? m_.c * std::exp(act) + m_.a : m_.a; }
    double recallProbability(double act) const {
        if (!std::isfinite(act)) return 0;
        return 1.0 / (1.0 + std::exp((m_.tau - act) / m_.s));
    }

    PowerLaw m_;
    std::mt19937_64 rng_;
    std::map<Fact, std::vector<Trace>> traces_;
    double now_ = 0;
};

}  // namespace

std::vector<std::pair<std::string, double>> powerLawParams() { return kParams.defaults(); }

std::unique_ptr<Learner> makePowerLaw(const std::vector<std::pair<std::string, double>>& changed, std::uint64_t seed) {
    return std::make_unique<PowerLawChild>(kParams.with(changed), seed);
}

}  // namespace bench
