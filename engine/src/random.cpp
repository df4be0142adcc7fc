/*
 * Draws integers from a range, using queued values before the generator, and records each result.
 * A queued value outside the range is logged, then kept or replaced by a random one depending on
 * refuse_. The take methods hand over a record and leave it empty.
 */
#include "eng/random.hpp"

#include <string>

#include "eng/log.hpp"

namespace eng {

int Random::range(int min, int max) {
    int value = min;
    bool draw = queued_.empty();
    if (!queued_.empty()) {
        value = queued_.front();
        queued_.pop_front();
        // The upper end is excluded: (0, 3) accepts 0 to 2. An empty range such as (5, 5) accepts
        // only min.
        if (value < min || (max > min && value >= max) || (max <= min && value != min)) {
            logLine("Random: queued draw " + std::to_string(value) + " lies outside [" +
                    std::to_string(min) + ", " + std::to_string(max) + ")" +
                    (refuse_ ? "; refused, drawn at random instead" : ""));
            if (refuse_) {
                if (refused_.size() < 1000) refused_.push_back({min, max, value});
                value = min;
                draw = true;
            }
        }
    }
    if (draw && max > min) {
        // The distribution includes both ends, hence max - 1. Accepted queued values and empty
        // ranges leave the generator untouched.
        std::uniform_int_distribution<int> dist(min, max - 1);
        value = dist(gen_);
    }
    // Bounded history: only the driver and tests read it, and they take it often.
    if (calls_.size() >= 100000) calls_.erase(calls_.begin(), calls_.begin() + 50000);
    calls_.push_back({min, max, value});
    return value;
}

std::vector<RandomCall> Random::takeRefused() {
    std::vector<RandomCall> out;
    out.swap(refused_);
    return out;
}

std::vector<RandomCall> Random::takeCalls() {
    std::vector<RandomCall> out;
    out.swap(calls_);
    return out;
}

}  // namespace eng
