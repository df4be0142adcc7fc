#pragma once
// Answer records for the tests of the mastery model, the summary and
// practice: one answer to "x op y", right or not, in `timeMs`, given at
// `atMs` (Unix milliseconds) in a time zone `utcOffsetMinutes` from UTC,
// in a level unless `mode` says practice or placement.

#include <cstdint>

#include "state/answers.hpp"

namespace testing_support {

inline state::AnswerRecord answer(int op, int x, int y, bool right, int timeMs, std::int64_t atMs = 0,
                                  int utcOffsetMinutes = 0, state::AnswerMode mode = state::AnswerMode::Level) {
    state::AnswerRecord a;
    a.op = op;
    a.x = x;
    a.y = y;
    a.right = right;
    a.timeMs = timeMs;
    a.atMs = atMs;
    a.utcOffsetMinutes = utcOffsetMinutes;
    a.mode = mode;
    return a;
}

}  // namespace testing_support
