#pragma once
// What a practice session made grow, for its end screen: the facts whose
// memory got stronger, and the operation whose fluency score rose most.
// Praise the child can earn: a session with no fact newly fluent still
// names the facts it strengthened.

#include <optional>
#include <vector>

#include "practice/fluency.hpp"
#include "practice/memory_book.hpp"

namespace practice {

// Facts stronger at the end than at the start: a fact met before whose
// stability (the days its memory holds) grew, or a fact first met in the
// session whose last answer was right and quick. A missed fact's stability
// falls, so it is not among them.
int factsStronger(const MemoryBook& start, const MemoryBook& end);

struct ScoreRise {
    int op = 0;
    int from = 0;  // 0..100
    int to = 0;
};
// The operation whose score rose most (the first in the program's order
// among equals); nothing when none rose.
std::optional<ScoreRise> biggestRise(const std::vector<OperationFluency>& start,
                                     const std::vector<OperationFluency>& end);

}  // namespace practice
