#pragma once
// The memory model behind practice: how well the child holds one fact, and
// when to ask it again. Each fact has a stability (days until its predicted
// recall falls to 90 %) and a difficulty (1 easy .. 10 hard); every answer,
// graded Again, Hard, Good or Easy, moves both. The formulas and the 21
// default weights are those of the published free spaced-repetition
// scheduler, version 6, with its power forgetting curve; a fact is asked
// again when its predicted recall would fall to 90 %, never later than 60
// days, never sooner than the next day.
//
// Elapsed time counts whole calendar days, as the weights were fitted: a
// second answer on the same day moves the memory by the short-term rule, an
// answer on a later day by the recall or the forgetting rule. Pure functions
// of their arguments; no clock, no randomness.

#include <array>

namespace practice {

enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct Memory {
    double stability = 0;   // days
    double difficulty = 0;  // 1..10
};

class Fsrs {
public:
    using Weights = std::array<double, 21>;
    static constexpr Weights kDefaultWeights{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                             0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                             1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    static constexpr double kDesiredRecall = 0.9;
    static constexpr int kMaxIntervalDays = 60;
    static constexpr double kMinStability = 0.001;
    static constexpr double kMaxStability = 36500;

    explicit Fsrs(const Weights& w = kDefaultWeights);

    // The memory after the first answer ever given to a fact.
    Memory first(Grade g) const;
    // The memory after an answer `elapsedDays` calendar days after the
    // previous one (0: the same day). A negative count is taken as 0.
    Memory next(const Memory& m, int elapsedDays, Grade g) const;
    // The predicted recall `elapsedDays` (fractional allowed) after the last
    // answer; 1 at no time elapsed.
    double recall(double elapsedDays, double stability) const;
    // Days from the last answer until it is asked again: 1..kMaxIntervalDays.
    int intervalDays(double stability) const;

private:
    double initialDifficulty(Grade g) const;
    double nextDifficulty(double d, Grade g) const;
    double recallStability(const Memory& m, double r, Grade g) const;
    double forgetStability(const Memory& m, double r) const;
    double sameDayStability(double s, Grade g) const;

    Weights w_;
    double decay_;   // the forgetting curve's exponent (negative)
    double factor_;  // chosen so that recall(stability, stability) is 0.9
};

}  // namespace practice
