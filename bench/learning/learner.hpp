#pragma once
// A simulated child's memory of the facts: how it answers a fact now, and
// what an answer leaves behind. Two models of a different form stand behind
// this one face (power_law.cpp and exponential.cpp, each with its sources);
// the children and the ways of playing see only this.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "learning/mastery.hpp"

namespace bench {

using learning::Fact;

// One answer as the child gives it (drawn, not yet given).
struct Answer {
    bool right = false;
    bool recalled = false;  // retrieved from memory, not worked out or guessed
    double seconds = 0;     // from the question showing to the tap
    double recall = 0;      // the recall probability at the question
};

// What the game shows after a wrong answer: only its verdict (the levels),
// or the question with its right answer (practice), so the child sees the
// fact whole.
enum class AfterMiss { Verdict, RightAnswer };

class Learner {
public:
    virtual ~Learner() = default;

    // How the child answers `f` now.
    virtual Answer decide(const Fact& f) = 0;
    // The answer given: its time passes and it leaves its trace.
    virtual void give(const Fact& f, const Answer& a, AfterMiss shown) = 0;
    // Clock time passing without answers: within a day's play, and the rest
    // of the day until the next day's play.
    virtual void passInSession(double seconds) = 0;
    virtual void passBetweenDays(double seconds) = 0;
    // The child has known `f` well for months before the first day.
    virtual void knowBeforehand(const Fact& f) = 0;

    // The recall probability of `f` now, and the time a recalled answer takes.
    virtual double recall(const Fact& f) const = 0;
    virtual double recalledSeconds(const Fact& f) const = 0;
    // Every fact the child holds any memory of.
    virtual std::vector<Fact> facts() const = 0;
    virtual std::unique_ptr<Learner> clone() const = 0;

    // Fluent: recalled at least 9 times in 10, a recalled answer within the
    // fluency threshold.
    bool fluent(const Fact& f, double thresholdSeconds) const {
        return recall(f) >= 0.9 && recalledSeconds(f) <= thresholdSeconds;
    }
};

enum class ModelKind { PowerLaw, Exponential };

// A model's parameters by name, so a sweep can move one of them.
struct ModelParams {
    ModelKind kind = ModelKind::PowerLaw;
    std::vector<std::pair<std::string, double>> changed;  // name, value
};

const char* modelName(ModelKind k);
// The names and default values of a model's parameters.
std::vector<std::pair<std::string, double>> defaultParams(ModelKind k);
std::unique_ptr<Learner> makeLearner(const ModelParams& p, std::uint64_t seed);

}  // namespace bench
