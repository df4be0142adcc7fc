/*
 * Feeds eng::FrameStats frame intervals and work times in seconds and checks the figures it gives
 * back in milliseconds. One test runs lists of intervals through figures() and compares the
 * counts, rate, median, 99th percentile and maximum. The other pins the exact text of lines() and
 * checks that reset() returns the count and the maximum to zero.
 */
#include <gtest/gtest.h>

#include "eng/frame_stats.hpp"

namespace {

TEST(FrameStats, CountsFramesAndFindsMedianP99AndMax) {
    struct Case {
        const char* what;
        std::vector<double> intervalsMs;
        double fps, medianMs, p99Ms, maxMs;
    } cases[] = {
        {"an even 60 Hz", std::vector<double>(600, 1000.0 / 60), 60.0, 16.67, 16.67, 16.67},
        // 98 short frames and two long ones: the 99th percentile is the first long one.
        {"two hitches in a hundred", [] {
             // The intervals add up to 980 + 40 + 90 = 1110 ms, so 100 frames give 100 / 1.110,
             // about 90.09 fps.
             std::vector<double> v(98, 10.0);
             v.push_back(40.0);
             v.push_back(90.0);
             return v;
         }(), 100 / 1.110, 10.0, 40.0, 90.0},
        // Longer than the last bin: the maximum stands for it exactly.
        {"a frame beyond the bins", {10.0, 10.0, 400.0}, 3 / 0.42, 10.0, 400.0, 400.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::FrameStats stats;
        // The first frame and every second one after it count as drawn, so an odd count rounds up:
        // 3 frames give 2 drawn.
        for (std::size_t i = 0; i < c.intervalsMs.size(); ++i) stats.add(c.intervalsMs[i] / 1000, 0.001, i % 2 == 0);
        auto f = stats.figures();
        EXPECT_EQ(f.frames, c.intervalsMs.size());
        EXPECT_EQ(f.drawn, (c.intervalsMs.size() + 1) / 2);
        EXPECT_NEAR(f.fps, c.fps, 0.05);
        // The median and the percentile may be off by 0.05 ms; the maximum has a tolerance ten
        // times tighter.
        EXPECT_NEAR(f.medianMs, c.medianMs, 0.05);
        EXPECT_NEAR(f.p99Ms, c.p99Ms, 0.05);
        EXPECT_NEAR(f.maxMs, c.maxMs, 0.005);
        EXPECT_NEAR(f.workMedianMs, 1.0, 0.05);
    }
}

TEST(FrameStats, PrintsOneLineEachAndStartsAfreshOnReset) {
    eng::FrameStats stats;
    for (int i = 0; i < 120; ++i) stats.add(1.0 / 60, 0.002, i < 3);
    auto lines = stats.lines("stats: ");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "stats: frames 120 in 2.0 s, 3 of them drawn");
    EXPECT_EQ(lines[1], "stats: fps 60.0");
    EXPECT_EQ(lines[2], "stats: frame time median 16.67 ms, p99 16.67 ms, max 16.67 ms");
    EXPECT_EQ(lines[3], "stats: frame work median 2.00 ms, p99 2.00 ms, max 2.00 ms");
    stats.reset();
    EXPECT_EQ(stats.figures().frames, 0u);
    EXPECT_EQ(stats.figures().maxMs, 0.0);
}

}  // namespace
