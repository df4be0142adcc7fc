// The second learner model: exponential forgetting with a spacing gain.
//
// Each fact has a memory strength S; t after the last time the child met it,
// the child recalls it with probability exp(-t / S) (the exponential
// forgetting curve of Ebbinghaus 1885, "Uber das Gedachtnis", as the
// half-life regression of Settles and Meeder 2016, "A trainable spaced
// repetition model for language learning", ACL, writes it with a half-life
// of S ln 2). Time runs as the clock does, between days too.
//
// A retrieval strengthens the memory the more, the harder it was won: after
// a successful recall at probability p the strength becomes
//     S' = S * (1 + S_days^(-beta) * (g0 + A * (e^(B (1 - p)) - 1))),
// the form of the stability growth of the free spaced-repetition scheduler
// (FSRS, and before it the SuperMemo algorithms' stability increase): a
// recall just after the last one (p near 1, massed practice) adds only the
// small gain g0 that any retrieval gives (the testing effect: Roediger and
// Karpicke 2006), one after some forgetting (spaced practice) multiplies S,
// and a strength already long grows by a smaller factor (beta). g0, A and B
// are ours, chosen so that a fresh child practising the sums of level 1 a
// few times a day holds about as many of them after a month as under the
// power-law model (about 26 of 30).
//
// When the child cannot recall the fact it works the answer out, slowly (4
// to 8 s) and sometimes wrongly (then it taps one of the wrong buttons). An
// answer worked out right leaves a strength of at least S0 (20 minutes) and
// keeps `keep` of the strength there was; one worked out wrongly leaves half
// of that, unless the board then shows the right answer (the child has the
// fact whole, as after a right one). The first meeting of a fact is worked out the same way. A recalled
// answer takes the tap time plus F / (1 + S_days): quick once the fact is
// held for days, above 3 s while it is fresh.
//
// A fact known for years before the first day has a strength of a year and
// was last met two days before.

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "learner_kit.hpp"

namespace bench {
namespace {

constexpr double kDayS = 86400;

struct Exponential {
    double firstS = 1200;      // s, S0: the strength of an answer worked out right
    double eachRecall = 0.3;   // the gain of any recall, however easy (the testing effect)
    double growthA = 2.0;      // the spacing gain's scale
    double growthB = 2.0;      // how steeply the gain rises as recall drops
    double beta = 0.3;         // how much a long strength damps the gain
    double keep = 0.5;         // the share of S kept when recall fails
    double workedRight = 0.8;  // the share of answers worked out right
    double tapS = 1.2;         // s, reading three buttons and tapping one
    double latencyF = 2.5;     // s, a fresh memory's extra time to recall
};

const ParamTable<Exponential> kParams{{
    {"first strength s", &Exponential::firstS},
    {"recall's own gain", &Exponential::eachRecall},
    {"gain A", &Exponential::growthA},
    {"gain B", &Exponential::growthB},
    {"long-strength damping", &Exponential::beta},
    {"kept on a lapse", &Exponential::keep},
    {"worked out right", &Exponential::workedRight},
    {"tap time s", &Exponential::tapS},
    {"latency F s", &Exponential::latencyF},
}};

class ExponentialChild final : public Learner {
public:
    ExponentialChild(const Exponential& m, std::uint64_t seed) : m_(m), rng_(seed) {}

    Answer decide(const Fact& f) override {
        const double p = recall(f);
        std::uniform_real_distribution<double> u(0, 1);
        if (u(rng_) < p) {
            std::lognormal_distribution<double> jitter(0, 0.15);
            return {true, true, m_.tapS + (recalledSeconds(f) - m_.tapS) * jitter(rng_), p};
        }
        const bool right = u(rng_) < m_.workedRight;
        return {right, false, 4.0 + 4.0 * u(rng_), p};
    }

    void give(const Fact& f, const Answer& a, AfterMiss shown) override {
        passInSession(a.seconds);
        auto [it, fresh] = memory_.try_emplace(f);
        Memory& m = it->second;
        const bool seenWhole = a.right || shown == AfterMiss::RightAnswer;
        const double floor = seenWhole ? m_.firstS : m_.firstS / 2;
        if (fresh) {
            m.strength = floor;
        } else if (a.recalled) {
            const double days = std::max(m.strength / kDayS, 1e-4);
            const double gain = m_.eachRecall + m_.growthA * (std::exp(m_.growthB * (1 - a.recall)) - 1);
            m.strength *= 1 + std::pow(days, -m_.beta) * gain;
        } else {
            m.strength = std::max(floor, m.strength * m_.keep * (seenWhole ? 1.0 : 0.5));
        }
        m.strength = std::min(m.strength, 3650 * kDayS);
        m.last = now_;
    }

    void passInSession(double seconds) override { now_ += seconds; }
    void passBetweenDays(double seconds) override { now_ += seconds; }

    void knowBeforehand(const Fact& f) override { memory_[f] = {365 * kDayS, now_ - 2 * kDayS}; }

    double recall(const Fact& f) const override {
        const auto it = memory_.find(f);
        if (it == memory_.end()) return 0;
        return std::exp(-(now_ - it->second.last) / it->second.strength);
    }
    double recalledSeconds(const Fact& f) const override {
        const auto it = memory_.find(f);
        if (it == memory_.end()) return HUGE_VAL;
        return m_.tapS + m_.latencyF / (1 + it->second.strength / kDayS);
    }
    std::vector<Fact> facts() const override {
        std::vector<Fact> out;
        for (const auto& [f, m] : memory_) out.push_back(f);
        return out;
    }
    std::unique_ptr<Learner> clone() const override { return std::make_unique<ExponentialChild>(*this); }

private:
    struct Memory {
        double strength = 0;  // s
        double last = 0;      // the last meeting, on the child's clock
    };

    Exponential m_;
    std::mt19937_64 rng_;
    std::map<Fact, Memory> memory_;
    double now_ = 0;
};

}  // namespace

std::vector<std::pair<std::string, double>> exponentialParams() { return kParams.defaults(); }

std::unique_ptr<Learner> makeExponential(const std::vector<std::pair<std::string, double>>& changed,
                                         std::uint64_t seed) {
    return std::make_unique<ExponentialChild>(kParams.with(changed), seed);
}

}  // namespace bench
