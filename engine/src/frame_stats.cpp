/*
 * Gathers frame timings into two histograms, one of the intervals between frames and one of the
 * work done in them, and turns them into rates, medians and 99th percentiles. add only counts into
 * fixed bins, so memory does not grow with the length of a run; figures does the computing and
 * lines formats its result.
 */
#include "eng/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

void FrameStats::Histogram::add(double seconds) {
    seconds = std::max(0.0, seconds);
    auto bin = static_cast<std::size_t>(seconds / kBinSeconds);
    // Times beyond the range go into the last bin; max keeps the exact longest.
    ++bins[std::min(bin, kBins - 1)];
    ++count;
    max = std::max(max, seconds);
}

double FrameStats::Histogram::quantileMs(double share) const {
    if (count == 0) return 0;
    // The rank of the frame at that share, counted from 1.
    auto rank = static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(count)));
    // Keeps the rank between 1 and count, so a share of 0 gives the shortest frame's bin. Half of
    // 5 frames is 2.5, rounded up to rank 3.
    rank = std::clamp<std::uint64_t>(rank, 1, count);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBins; ++i) {
        seen += bins[i];
        if (seen >= rank) {
            // The last bin holds everything longer; the maximum stands for it.
            if (i == kBins - 1) return max * 1000;
            // A bin is reported by its middle, which can lie above the longest frame seen, hence
            // the cap at max.
            return std::min(max, (static_cast<double>(i) + 0.5) * kBinSeconds) * 1000;
        }
    }
    return max * 1000;
}

void FrameStats::add(double intervalSeconds, double workSeconds, bool drawn) {
    interval_.add(intervalSeconds);
    work_.add(workSeconds);
    seconds_ += std::max(0.0, intervalSeconds);
    if (drawn) ++drawn_;
}

void FrameStats::reset() { *this = FrameStats(); }

FrameStats::Figures FrameStats::figures() const {
    Figures f;
    f.frames = interval_.count;
    f.drawn = drawn_;
    f.seconds = seconds_;
    // The rate comes from the summed intervals, not the work time; with no time gathered it is 0.
    f.fps = seconds_ > 0 ? static_cast<double>(f.frames) / seconds_ : 0;
    f.medianMs = interval_.quantileMs(0.5);
    f.p99Ms = interval_.quantileMs(0.99);
    f.maxMs = interval_.max * 1000;
    f.workMedianMs = work_.quantileMs(0.5);
    f.workP99Ms = work_.quantileMs(0.99);
    f.workMaxMs = work_.max * 1000;
    return f;
}

std::vector<std::string> FrameStats::lines(const std::string& prefix) const {
    Figures f = figures();
    char buf[4][200];
    std::snprintf(buf[0], sizeof buf[0], "frames %llu in %.1f s, %llu of them drawn",
                  static_cast<unsigned long long>(f.frames), f.seconds, static_cast<unsigned long long>(f.drawn));
    std::snprintf(buf[1], sizeof buf[1], "fps %.1f", f.fps);
    std::snprintf(buf[2], sizeof buf[2], "frame time median %.2f ms, p99 %.2f ms, max %.2f ms", f.medianMs, f.p99Ms,
                  f.maxMs);
    std::snprintf(buf[3], sizeof buf[3], "frame work median %.2f ms, p99 %.2f ms, max %.2f ms", f.workMedianMs,
                  f.workP99Ms, f.workMaxMs);
    std::vector<std::string> out;
    for (const char* b : buf) out.push_back(prefix + b);
    return out;
}

}  // namespace eng
