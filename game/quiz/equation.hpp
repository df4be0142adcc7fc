#pragma once
// One question of the battle: two operands drawn from the level's range, the
// equation for the board, the right answer and two wrong ones, in a random
// button order. Subtraction and division are built backwards from their
// answer, so every answer is whole and, for bounds of 0 or more, not negative.

#include <array>
#include <string>

#include "eng/random.hpp"

namespace quiz {

struct Question {
    std::string jednacina;  // e.g. "12 x 9"; no equals sign
    int rezultat;
    int greska1;
    int greska2;
    int pozGenerisanogResenja;          // button holding the right answer, 0..2
    std::array<std::string, 3> answers;  // rez1tekst, rez2tekst, rez3tekst
    // The same question as numbers: the board reads "x op y"; `values` are
    // the answers on the three buttons.
    int op = 1;
    int x = 0;
    int y = 0;
    std::array<int, 3> values{};
};

struct WrongAnswers {
    int W1;
    int W2;
};

// Picks the two wrong answers from r - g2, r - g1, r + g1, r + g2 (or 0 when
// the lower ones would be negative). Draws c from {0, 1, 2}, then whatever the
// chosen branch needs.
WrongAnswers chooseWrongAnswers(int rezultat, int greska1, int greska2, eng::Random& rng);

// Makes one question from the inclusive bounds [donja, gornja] and the
// operation code. `brojklikova` is the number of questions made so far in the
// scene minus one; the caller increases it afterwards. An unknown operation
// code is logged and asks an addition.
Question generisi(int donja, int gornja, int operacija1, int brojklikova, eng::Random& rng);

}  // namespace quiz
