#pragma once
// Points for a right answer by how fast it came, and the stars of a won level.

namespace quiz {

struct ScoreBand {
    float below;  // answer time in seconds, strictly below
    int points;
};

// The first band whose limit the time is below applies; slower answers get
// kSporOdgovor.
inline constexpr ScoreBand kScoreBands[] = {
    {0.4f, 20}, {1.0f, 15}, {1.5f, 12}, {2.0f, 8}, {3.0f, 5}, {5.0f, 3},
};
inline constexpr int kSporOdgovor = 1;

int pointsForAnswerTime(float t);

// "TriZvezdice" when skor > SkorZa3, else "DveZvezdice" when skor > SkorZa2,
// else "JednaZvezdica".
const char* starMessage(int skor, int SkorZa2, int SkorZa3);

}  // namespace quiz
