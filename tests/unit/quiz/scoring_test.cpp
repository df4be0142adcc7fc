/*
 * Checks points by answer time and stars by score at the values where the result changes, using
 * the thresholds of level 1 from configureLevel for the stars.
 */
#include "quiz/scoring.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "quiz/level_table.hpp"

namespace quiz {
namespace {

// A time equal to an edge belongs to the slower band: 0.39 still earns 20 points, 0.4 only 15.
TEST(Scoring, PointsByAnswerTimeChangeExactlyAtEachBandEdge) {
    const std::vector<std::pair<float, int>> cases = {
        {0.0f, 20}, {0.39f, 20}, {0.4f, 15}, {0.99f, 15}, {1.0f, 12}, {1.49f, 12}, {1.5f, 8},
        {1.99f, 8}, {2.0f, 5},   {2.99f, 5}, {3.0f, 3},   {4.99f, 3}, {5.0f, 1},   {60.0f, 1},
    };
    for (auto [t, points] : cases) EXPECT_EQ(pointsForAnswerTime(t), points) << "t = " << t;
}

// Level 1 has thresholds 80 and 100, so 80 stays at one star, 81 earns two, 100 stays at two and
// 101 earns three.
TEST(Scoring, StarsNeedAScoreStrictlyAboveTheThreshold) {
    const LevelSetup one = configureLevel(1, {true, true, true});
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "JednaZvezdica"}, {80, "JednaZvezdica"}, {81, "DveZvezdice"},
        {100, "DveZvezdice"}, {101, "TriZvezdice"},  {200, "TriZvezdice"},
    };
    for (const auto& [skor, message] : cases) {
        EXPECT_EQ(starMessage(skor, one.SkorZa2, one.SkorZa3), message) << "score " << skor;
    }
}

}  // namespace
}  // namespace quiz
