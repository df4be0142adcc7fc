/*
 * Computes how a memory changes with a graded answer and how long it may rest. next is the step:
 * it picks the same-day, forgotten or remembered formula for the stability, then updates the
 * difficulty, while recall and intervalDays just read a stability. The methods change no state of
 * the object, so the caller keeps the Memory.
 */
#include "practice/fsrs.hpp"

#include <algorithm>
#include <cmath>

namespace practice {
namespace {
int gradeValue(Grade g) { return static_cast<int>(g); }
}  // namespace

// factor_ is solved so that recall is 0.9 when the elapsed days equal the stability: (1 +
// factor_)^decay_ = 0.9. decay_ has to be declared before factor_, as members are initialised in
// declaration order.
Fsrs::Fsrs(const Weights& w) : w_(w), decay_(-w[20]), factor_(std::pow(0.9, 1.0 / decay_) - 1.0) {}

double Fsrs::recall(double elapsedDays, double stability) const {
    if (stability <= 0) return 0;
    const double t = std::max(0.0, elapsedDays);
    return std::pow(1.0 + factor_ * t / stability, decay_);
}

int Fsrs::intervalDays(double stability) const {
    // The days until recall falls to the desired level; with 90 % that is the
    // stability itself.
    const double days = stability / factor_ * (std::pow(kDesiredRecall, 1.0 / decay_) - 1.0);
    const double rounded = std::round(days);
    if (!(rounded >= 1)) return 1;  // also NaN
    // The cap comes before the cast, since converting a double too large for int is undefined.
    return static_cast<int>(std::min<double>(rounded, kMaxIntervalDays));
}

double Fsrs::initialDifficulty(Grade g) const { return w_[4] - std::exp((gradeValue(g) - 1) * w_[5]) + 1.0; }

Memory Fsrs::first(Grade g) const {
    return {std::max(w_[static_cast<std::size_t>(gradeValue(g) - 1)], 0.1),
            std::clamp(initialDifficulty(g), 1.0, 10.0)};
}

double Fsrs::nextDifficulty(double d, Grade g) const {
    // A grade value of 3 gives delta 0. The damping below lets a difficulty of 1 take the full
    // delta, 5.5 half of it and 10 none.
    const double delta = -w_[6] * (gradeValue(g) - 3);
    // Linear damping: a difficulty near 10 moves less.
    const double damped = d + delta * (10.0 - d) / 9.0;
    // Mean reversion towards the difficulty of a first Easy.
    const double reverted = w_[7] * initialDifficulty(Grade::Easy) + (1.0 - w_[7]) * damped;
    return std::clamp(reverted, 1.0, 10.0);
}

// At r = 1 the last exponential term is 0 and the stability stays as it was; with a positive
// w_[10], the lower the recall at the time of the answer, the larger the growth.
double Fsrs::recallStability(const Memory& m, double r, Grade g) const {
    const double hard = g == Grade::Hard ? w_[15] : 1.0;
    const double easy = g == Grade::Easy ? w_[16] : 1.0;
    const double growth = std::exp(w_[8]) * (11.0 - m.difficulty) * std::pow(m.stability, -w_[9]) *
                          (std::exp((1.0 - r) * w_[10]) - 1.0) * hard * easy;
    return std::clamp(m.stability * (1.0 + growth), kMinStability, kMaxStability);
}

double Fsrs::forgetStability(const Memory& m, double r) const {
    const double s = w_[11] * std::pow(m.difficulty, -w_[12]) * (std::pow(m.stability + 1.0, w_[13]) - 1.0) *
                     std::exp((1.0 - r) * w_[14]);
    // A lapse never leaves the memory stronger than before it.
    const double ceiling = m.stability / std::exp(w_[17] * w_[18]);
    return std::clamp(std::min(s, ceiling), kMinStability, kMaxStability);
}

double Fsrs::sameDayStability(double s, Grade g) const {
    double gain = std::pow(s, -w_[19]) * std::exp(w_[17] * (gradeValue(g) - 3 + w_[18]));
    // A right answer the same day never weakens the memory.
    if (g >= Grade::Good) gain = std::max(gain, 1.0);
    return std::clamp(s * gain, kMinStability, kMaxStability);
}

Memory Fsrs::next(const Memory& m, int elapsedDays, Grade g) const {
    // A stability of 0 or less stands for no memory yet, so the answer is taken as a first one.
    if (m.stability <= 0) return first(g);
    const Memory held{std::max(m.stability, kMinStability), std::clamp(m.difficulty, 1.0, 10.0)};
    // A negative count, as from a clock set back, is treated as the same day.
    const int t = std::max(0, elapsedDays);
    Memory out;
    if (t == 0) {
        out.stability = sameDayStability(held.stability, g);
    } else {
        const double r = recall(t, held.stability);
        out.stability = g == Grade::Again ? forgetStability(held, r) : recallStability(held, r, g);
    }
    out.difficulty = nextDifficulty(held.difficulty, g);
    return out;
}

}  // namespace practice
