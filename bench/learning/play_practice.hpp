#pragma once
// Playing a practice session as the practice battle plays it: the game's own
// practice run, built from the child's stored keys and its whole answer
// history at the wall clock, asked question by question on the game's clock
// (the child's answer times and the board's waits).

#include <limits>
#include <map>

#include "eng/random.hpp"
#include "life.hpp"
#include "practice/session.hpp"

namespace bench {

struct SessionPlayed {
    int answers = 0;
    int placementAnswers = 0;   // of them, the placement quiz's
    std::map<Fact, int> asked;  // each fact asked, how many times
    double seconds = 0;
};

// One session, until the game ends it or, earlier, `leaveAfter` seconds have
// passed (the child leaves through the pause and the menu; its answers stay).
SessionPlayed practise(Life& life, const practice::SessionRules& rules, eng::Random& rng,
                       double leaveAfter = std::numeric_limits<double>::infinity());

}  // namespace bench
