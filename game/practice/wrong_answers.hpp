#pragma once
// The two wrong buttons of a practice question, taken from the mistakes
// children really make with that fact, so that telling them apart is the
// fact itself and not a guess at which number looks odd:
//   x  a neighbouring product (7 x 7, 7 x 9, 6 x 8, 8 x 8 for 7 x 8), the sum
//      (7 + 8), the product with its last two digits swapped (65);
//   +  one off (14, 16 for 7 + 8), ten off, the digits swapped;
//   -  one off, ten off (a slip in borrowing), the digits swapped, the
//      smaller digit taken from the larger in each column (52 - 17 -> 45),
//      the sum instead of the difference;
//   ÷  one off (a neighbouring product recalled), the digits swapped, the
//      difference instead of the quotient.
// Never the right answer, never below 0, never the same number twice; where a
// small fact has too few such mistakes, the next numbers above the answer
// fill in.

#include <array>
#include <vector>

#include "eng/random.hpp"
#include "learning/mastery.hpp"
#include "quiz/equation.hpp"

namespace practice {

// The mistakes of a fact, each once, none equal to the answer or below 0.
std::vector<int> mistakesOf(const learning::Fact& f);

// Two different wrong answers drawn from the mistakes.
std::array<int, 2> wrongAnswersFor(const learning::Fact& f, eng::Random& rng);

// A whole question for the board: the fact (a twin of + and x either way
// round), its answer and the two wrong ones in a random button order.
quiz::Question questionFor(const learning::Fact& f, eng::Random& rng);

}  // namespace practice
