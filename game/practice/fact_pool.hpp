#pragma once
// The facts practice draws from: every fact the levels 1..N ask with the
// operations switched on, the way the level generator builds them
// (subtraction and division backwards from their answer, no operand 0 in
// multiplication and division, no product of two numbers of 10 and more with
// one of 12 or more). Twins of + and x are one fact, smaller first. Ordered
// by the first level that asks them, then by answer, so new facts come in the
// order the levels bring them.

#include <vector>

#include "progress/mastery.hpp"
#include "quiz/level_table.hpp"

namespace practice {

// Every operand range levels 1..`upToLevel` can ask (levels 26..30 every
// range they may draw), the operations switched off left out.
std::vector<quiz::OpRange> rangesOfLevels(int upToLevel, quiz::Enabled on);

std::vector<progress::Fact> factsOfRange(const quiz::OpRange& r);

std::vector<progress::Fact> factsOfLevels(int upToLevel, quiz::Enabled on);

}  // namespace practice
