/*
 * Maps answer times to points and scores to star messages; strict comparisons give a value on a
 * limit the lower reward.
 */
#include "quiz/scoring.hpp"

namespace quiz {

int pointsForAnswerTime(float t) {
    for (const ScoreBand& band : kScoreBands) {
        if (t < band.below) return band.points;
    }
    return kSporOdgovor;
}

const char* starMessage(int skor, int SkorZa2, int SkorZa3) {
    if (skor > SkorZa3) return "TriZvezdice";
    if (skor > SkorZa2) return "DveZvezdice";
    return "JednaZvezdica";
}

}  // namespace quiz
