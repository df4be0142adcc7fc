/*
 * Draws two operands, bends them to the operation so that the answer comes out whole, then hands
 * the answer and two step sizes to chooseWrongAnswers. A last draw decides which button gets the
 * right answer. Randomness comes from the generator passed in, so adding, dropping or moving a
 * draw changes the questions that follow for the same sequence.
 */
#include "quiz/equation.hpp"

#include <algorithm>

#include "eng/log.hpp"
#include "quiz/level_table.hpp"

namespace quiz {
namespace {

// Inclusive draw [p, q].
int draw(eng::Random& rng, int p, int q) { return rng.range(p, q + 1); }

// "r + g1" or "r + g2", by a draw from {3, 4}.
int oneAbove(const std::array<int, 5>& L, eng::Random& rng) {
    return draw(rng, 3, 4) == 3 ? L[3] : L[4];
}

const char* operatorText(int op) {
    switch (op) {
        case kOduzimanje: return " - ";
        case kMnozenje: return " x ";
        case kDeljenje: return " \xC3\xB7 ";  // the division sign U+00F7 in UTF-8
        default: return " + ";
    }
}

}  // namespace

WrongAnswers chooseWrongAnswers(int r, int g1, int g2, eng::Random& rng) {
    // From lowest to highest: 28 with steps 4 and 8 gives 20, 24, 28, 32, 36. The picks differ
    // from r and from each other as long as r is not negative and 0 < g1 < g2.
    const std::array<int, 5> L{r - g2, r - g1, r, r + g1, r + g2};
    const int c = draw(rng, 0, 2);
    if (c == 0 || r == 0) return {L[3], L[4]};  // both above
    if (c == 1) {                               // one below, one above
        int W1;
        if (r == 1 || L[1] < 0) {
            W1 = 0;
        } else if (L[0] < 0) {
            W1 = L[1];
        } else {
            W1 = draw(rng, 0, 1) == 0 ? L[0] : L[1];
        }
        return {W1, oneAbove(L, rng)};
    }
    // both below, as far as they stay at 0 or more
    if (r == 1 || L[1] < 0) return {0, oneAbove(L, rng)};
    // One usable value below: 3 with steps 2 and 4 gives 1, and then 5 or 7 from above.
    if (L[0] < 0) return {L[1], oneAbove(L, rng)};
    return {L[0], L[1]};
}

Question generisi(int donja, int gornja, int operacija1, int brojklikova, eng::Random& rng) {
    if (operacija1 < kSabiranje || operacija1 > kDeljenje) {
        eng::logLine("Generate: unknown operation " + std::to_string(operacija1) + ", asking an addition");
        operacija1 = kSabiranje;
    }

    int a = draw(rng, donja, gornja);
    int b = draw(rng, donja, gornja);
    // The second operand grows with the questions of the scene.
    const int cap = donja + brojklikova + 3;
    // With bounds 1 to 10 and brojklikova starting at -1, the caps run 3, 4, 5 and so on until the
    // full range applies.
    if (cap < gornja) b = draw(rng, donja, cap);

    int x = a;
    int y = b;
    int r = a + b;
    int g1 = 1;
    int g2 = 2;
    switch (operacija1) {
        case kOduzimanje:
            // Drawn 7 and 5 become 12 - 5, with 7 as the answer.
            x = a + b;
            r = a;
            break;
        case kMnozenje:
            // Keep products small enough to work out in the head.
            if (a >= 12 && b >= 10) {
                b = draw(rng, donja, 9);
            } else if (a >= 10 && b >= 12) {
                a = draw(rng, donja, 9);
            }
            // A factor of 0 would make both steps 0, and the wrong answers would equal the right
            // one.
            if (a == 0) a = 1;
            if (b == 0) b = 1;
            x = a;
            y = b;
            r = a * b;
            // The steps lead to neighbouring products: 4 x 7 has g1 = 4, and 24 and 32 are 4 x 6
            // and 4 x 8.
            g1 = std::min(a, b);
            g2 = 2 * g1;
            break;
        case kDeljenje:
            if (a == 0) a = 1;
            // The divisor must not be 0.
            if (b == 0) b = 1;
            x = a * b;
            y = b;
            r = a;
            break;
        default:
            break;
    }

    Question q;
    q.jednacina = std::to_string(x) + operatorText(operacija1) + std::to_string(y);
    q.rezultat = r;
    q.greska1 = g1;
    q.greska2 = g2;
    q.op = operacija1;
    q.x = x;
    q.y = y;

    const WrongAnswers wrong = chooseWrongAnswers(r, g1, g2, rng);
    const std::string right = std::to_string(r);
    const std::string w1 = std::to_string(wrong.W1);
    const std::string w2 = std::to_string(wrong.W2);
    const int p = draw(rng, 0, 2);
    if (p == 0) {
        q.pozGenerisanogResenja = 0;
        q.answers = {right, w1, w2};
        q.values = {r, wrong.W1, wrong.W2};
    } else if (p == 1) {
        q.pozGenerisanogResenja = 1;
        q.answers = {w1, right, w2};
        q.values = {wrong.W1, r, wrong.W2};
    } else {
        // Also where a queued test draw lies outside {0, 1, 2}.
        q.pozGenerisanogResenja = 2;
        q.answers = {w1, w2, right};
        q.values = {wrong.W1, wrong.W2, r};
    }
    return q;
}

}  // namespace quiz
