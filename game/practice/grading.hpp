#pragma once
// From one answer to a grade of the memory model, and the child's own tap
// time that the grades measure against.
//
//   wrong                                              -> Again
//   right, slower than 3 s or than tap time + 2 s
//   (whichever is later)                               -> Hard
//   right within tap time + 1 s                        -> Easy
//   any other right answer (so within 3 s)             -> Good
//
// With three buttons a guess is right a third of the time, so only a quick
// right answer is evidence that the fact was recalled; 3 s is the same line
// the mastery grid draws for "known". The tap time is what reading three
// buttons and tapping one takes this child, measured from the history: the
// median, over the facts the mastery grid counts as known, of each fact's
// fastest right answer. Until at least kTapTimeFacts facts are known it is
// not measured, and no answer is graded Easy.

#include <vector>

#include "state/answers.hpp"
#include "practice/fsrs.hpp"

namespace practice {

inline constexpr int kFluentWithinMs = 3000;
inline constexpr int kEasyOverTapMs = 1000;
inline constexpr int kHardOverTapMs = 2000;
inline constexpr int kTapTimeFacts = 3;

// `tapMs` 0: not measured yet.
Grade gradeOf(bool right, int timeMs, int tapMs);

// The grade of an answer that is the first the child ever gave to a fact, or
// one in the placement quiz: right within kFluentWithinMs there means the
// child knew the fact before practice met it, so Easy (the memory model's
// longest first memory, about 8 days), whatever the tap time; otherwise as
// gradeOf.
Grade gradeOfFirst(bool right, int timeMs, int tapMs);

// The tap time in ms from answers oldest first, or 0 when too few facts are
// known to tell.
int measureTapTime(const std::vector<state::AnswerRecord>& answers);

}  // namespace practice
