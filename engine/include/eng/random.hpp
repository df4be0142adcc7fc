#pragma once
// Random integers in a half-open range [min, max) from one injectable source.
// Tests queue exact draws and read back which ranges were asked, in order.

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace eng {

struct RandomCall {
    int min;
    int max;    // exclusive
    int value;
};

class Random {
public:
    explicit Random(std::uint64_t seed = 0) : gen_(seed) {}

    // A uniform integer in [min, max). An empty range (max <= min) yields min.
    // A queued draw is returned as it is, even when it lies outside the range,
    // so a test can see exactly what the caller does with it; such a draw is
    // logged.
    int range(int min, int max);

    void seed(std::uint64_t s) { gen_.seed(s); }
    void queue(int value) { queued_.push_back(value); }
    void clearQueue() { queued_.clear(); }
    std::size_t queuedCount() const { return queued_.size(); }

    // Calls since the previous take, in order.
    std::vector<RandomCall> takeCalls();
    const std::vector<RandomCall>& calls() const { return calls_; }

private:
    std::mt19937_64 gen_;
    std::deque<int> queued_;
    std::vector<RandomCall> calls_;
};

}  // namespace eng
