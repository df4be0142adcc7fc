#pragma once
// Mastery per fact, worked out from the answer history. Pure functions.
//
// A fact is an equation apart from its answer: 7 x 8, 12 - 5, 36 / 4, 9 + 6.
// For addition and multiplication a fact and its commuted twin are one fact
// (7 x 8 and 8 x 7), kept with the smaller number first.
//
// The state a parent reads:
//   not seen  - never asked;
//   learning  - right fewer than 2 of the last 4 times;
//   shaky     - right 2 or more of the last 4 times, but not yet known;
//   known     - right, each time faster than kKnownWithinMs, at least 3 of
//               the last 4 times.
//
// Why 3 seconds: a fact that is recalled rather than worked out comes within
// about two to three seconds for a child, and here the time also covers
// reading three buttons and tapping one. The game's own scoring already
// treats an answer after 3 s as slow (its points drop to 3 and then 1), so
// "known" means what the score rewards as quick. Counting on fingers or
// working a sum out step by step rarely fits in 3 s, which is what tells a
// known fact from one that is still worked out each time.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "state/answers.hpp"

namespace learning {

enum class FactState { NotSeen, Learning, Shaky, Known };

inline constexpr int kKnownWithinMs = 3000;
inline constexpr int kWindow = 4;       // the last answers that decide the state
inline constexpr int kKnownRight = 3;   // right and quick among them for "known"
inline constexpr int kShakyRight = 2;   // right among them for "shaky"

struct Fact {
    int op = 1;  // 1 +, 2 -, 3 x, 4 division
    int x = 0;   // "x op y" as on the board; smaller first for + and x
    int y = 0;
    friend bool operator<(const Fact& a, const Fact& b) {
        return std::tie(a.op, a.x, a.y) < std::tie(b.op, b.x, b.y);
    }
    friend bool operator==(const Fact& a, const Fact& b) { return a.op == b.op && a.x == b.x && a.y == b.y; }
};

// The fact an answer was about (twins of + and x brought together).
Fact factOf(const state::AnswerRecord& a);
// The fact's right answer.
int answerOf(const Fact& f);
// "7 x 8", "12 - 5", "36 ÷ 4", "6 + 9" (the operators as on the board).
std::string factText(const Fact& f);

struct Attempt {
    bool right = false;
    int timeMs = 0;
};

// The state from a fact's attempts, oldest first.
FactState stateOf(const std::vector<Attempt>& attempts);

struct FactStats {
    Fact fact;
    int attempts = 0;
    int right = 0;
    int medianMs = 0;  // of all attempts
    FactState state = FactState::NotSeen;
    double accuracy() const { return attempts ? double(right) / attempts : 0.0; }
};

// The median of a list of times (the lower middle for an even count); 0 for none.
int medianOf(std::vector<int> times);

// Every fact that has at least one answer, with its figures. `answers` oldest first.
std::map<Fact, FactStats> masteryByFact(const std::vector<state::AnswerRecord>& answers);

}  // namespace learning
