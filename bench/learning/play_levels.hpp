#pragma once
// Playing the designed levels: the child's Current level at its difficulty,
// with the operations it has switched on, until the given seconds are used.

#include "eng/random.hpp"
#include "life.hpp"

namespace bench {

struct LevelsPlayed {
    int played = 0, lost = 0;
};

// Plays levels for `seconds` of the day (a level the time cuts short leaves
// its answers and is played again the next time). A won level opens the next
// and stores it as the Current level, as the victory screen does.
LevelsPlayed playLevels(Life& life, double seconds, eng::Random& rng);

}  // namespace bench
