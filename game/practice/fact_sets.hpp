#pragma once
// The facts of an operation in a practice program's fact set (see
// state/practice_program.hpp), easy to hard: by the larger of the two numbers
// that make the fact (the addends of a sum or a difference, the factors of a
// product or a quotient), then the smaller, so 2 + 3 comes before 1 + 4's
// twin 4 + 1 and 9 - 4 (4 and 5) with 5 + 4. Twins of + and x are one fact,
// smaller first. Addition and subtraction start at 0, multiplication and
// division at 1, as the levels ask them.

#include <vector>

#include "learning/mastery.hpp"
#include "state/practice_program.hpp"

namespace practice {

// The whole set of `op` (1..4), easy first; empty for an unknown operation.
std::vector<learning::Fact> factsOf(int op, state::FactSet set);

// The two numbers a fact is made of, smaller first: 9 - 4 is {4, 5}, 36 / 4 is
// {4, 9}.
struct Parts {
    int small = 0, large = 0;
};
Parts partsOf(const learning::Fact& f);

// Whether a fact belongs to the set of its operation.
bool inSet(const learning::Fact& f, state::FactSet set);

}  // namespace practice
