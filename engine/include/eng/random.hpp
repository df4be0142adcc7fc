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
    // logged. With refusal on, such a draw never reaches the caller: it is
    // logged, noted for takeRefused() and replaced by a draw of the generator.
    int range(int min, int max);
    void setRefuseOutOfRange(bool on) { refuse_ = on; }
    // Refused queued draws since the previous take (value: the queued draw).
    std::vector<RandomCall> takeRefused();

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
    std::vector<RandomCall> refused_;
    bool refuse_ = false;
};

}  // namespace eng
