#include "practice/wrong_answers.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "quiz/level_table.hpp"

namespace practice {
namespace {

// The last two digits swapped (56 -> 65, 132 -> 123); none below 10 or with
// equal digits.
int digitsSwapped(int v) {
    // The -1 is dropped by mistakesOf, and so is a number with equal digits, which comes back
    // unchanged and equals the answer.
    if (v < 10) return -1;
    const int units = v % 10, tens = (v / 10) % 10;
    return v - v % 100 + units * 10 + tens;
}

// Each column's smaller digit taken from its larger one.
int smallerFromLarger(int x, int y) {
    int out = 0, place = 1;
    // Runs until both numbers are used up, so a missing digit counts as 0: 52 and 7 give 5 and 5,
    // hence 55.
    while (x > 0 || y > 0) {
        out += std::abs(x % 10 - y % 10) * place;
        x /= 10;
        y /= 10;
        place *= 10;
    }
    return out;
}

const char* sign(int op) {
    switch (op) {
        case quiz::kOduzimanje: return " - ";
        case quiz::kMnozenje: return " x ";
        case quiz::kDeljenje: return " \xC3\xB7 ";
        default: return " + ";
    }
}

}  // namespace

std::vector<int> mistakesOf(const learning::Fact& f) {
    const int r = learning::answerOf(f);
    const int x = f.x, y = f.y;
    std::vector<int> c;
    switch (f.op) {
        case quiz::kMnozenje: c = {(x - 1) * y, (x + 1) * y, x * (y - 1), x * (y + 1), x + y, digitsSwapped(r)}; break;
        case quiz::kOduzimanje:
            c = {r - 1, r + 1, r - 10, r + 10, digitsSwapped(r), smallerFromLarger(x, y), x + y};
            break;
        case quiz::kDeljenje: c = {r - 1, r + 1, digitsSwapped(r), x - y}; break;
        default: c = {r - 1, r + 1, r - 10, r + 10, digitsSwapped(r)}; break;
    }
    std::vector<int> out;
    for (const int v : c) {
        if (v >= 0 && v != r && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    for (int v = r + 1; out.size() < 2; ++v) {
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    return out;
}

std::array<int, 2> wrongAnswersFor(const learning::Fact& f, eng::Random& rng) {
    const std::vector<int> m = mistakesOf(f);
    const int n = static_cast<int>(m.size());
    const int i = std::clamp(rng.range(0, n), 0, n - 1);
    int j = std::clamp(rng.range(0, n - 1), 0, n - 2);
    if (j >= i) ++j;
    return {m[static_cast<std::size_t>(i)], m[static_cast<std::size_t>(j)]};
}

quiz::Question questionFor(const learning::Fact& f, eng::Random& rng) {
    quiz::Question q{};
    q.op = f.op;
    q.x = f.x;
    q.y = f.y;
    const bool twins = f.op == quiz::kSabiranje || f.op == quiz::kMnozenje;
    if (twins && f.x != f.y && rng.range(0, 2) == 1) std::swap(q.x, q.y);
    q.rezultat = learning::answerOf(f);
    q.jednacina = std::to_string(q.x) + sign(f.op) + std::to_string(q.y);
    const std::array<int, 2> wrong = wrongAnswersFor(f, rng);
    q.greska1 = std::abs(wrong[0] - q.rezultat);
    q.greska2 = std::abs(wrong[1] - q.rezultat);
    q.pozGenerisanogResenja = std::clamp(rng.range(0, 3), 0, 2);
    int w = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        q.values[i] =
            static_cast<int>(i) == q.pozGenerisanogResenja ? q.rezultat : wrong[static_cast<std::size_t>(w++)];
        q.answers[i] = std::to_string(q.values[i]);
    }
    return q;
}

}  // namespace practice
