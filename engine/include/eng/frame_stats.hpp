#pragma once
// Frame times of a run, for the lines a player pastes when the game is slow:
// frames run and drawn, frames per second, and the median, 99th percentile
// and longest frame time, also for the work a frame took before the loop
// waited for the next one. Times go into fixed bins of 0.05 ms up to 250 ms
// (longer ones share a last bin, their maximum kept exactly), so a long run
// costs no more memory than a short one and counting a frame allocates
// nothing.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    static constexpr double kBinSeconds = 0.00005;
    static constexpr std::size_t kBins = 5000;

    // One frame: the time since the previous one, the time its work took,
    // and whether it drew anything new.
    void add(double intervalSeconds, double workSeconds, bool drawn);
    void reset();

    struct Figures {
        std::uint64_t frames = 0, drawn = 0;
        double seconds = 0, fps = 0;
        double medianMs = 0, p99Ms = 0, maxMs = 0;
        double workMedianMs = 0, workP99Ms = 0, workMaxMs = 0;
    };
    Figures figures() const;
    // The figures as lines for stderr, each starting with `prefix`.
    std::vector<std::string> lines(const std::string& prefix) const;

private:
    struct Histogram {
        std::array<std::uint32_t, kBins> bins{};
        std::uint64_t count = 0;
        double max = 0;
        void add(double seconds);
        // The time below which `share` of the frames fall, in ms (bin centres).
        double quantileMs(double share) const;
    };
    Histogram interval_, work_;
    std::uint64_t drawn_ = 0;
    double seconds_ = 0;
};

}  // namespace eng
