#pragma once
// The placement quiz that opens the first practice on an operation of the
// child's program: a short walk over the operation's set from easy to hard
// that finds what the child already answers in time.
//
// The set is cut into bands by the larger of a fact's two numbers (all the
// facts "with 7": 0 + 7 .. 7 + 7, or 7 - 0 .. 14 - 7), and up to `perBand`
// facts of each band, spread over it, are asked, band after band. A band stops
// at its first miss (wrong, or not quicker than the program's time): the child
// does not keep meeting facts they cannot do. After `stopAfterMissedBands`
// missed bands in a row the quiz ends, once at least `minAsked` facts were
// asked; until then the stopped bands' other facts fill in, so a first
// session meets at least that many facts. A fact already settled (right in
// time at every answer so far, or fluent) is passed over. For a set of 100
// facts that is at most 19 questions.
//
// A fact answered right in time is taken as known; the memory model takes it
// in with the long memory of an easy recall and it comes back only in spaced
// review. One missed is to be learnt. Placement answers are kept in the
// history with their own mode, so the quiz, cut short (the child left, the
// session ended), goes on where it stopped the next time, and the parents'
// screen can show what it found.

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "learning/mastery.hpp"
#include "state/answers.hpp"
#include "state/practice_program.hpp"

namespace practice {

struct PlacementRules {
    int perBand = 2;
    int minAsked = 12;
    int stopAfterMissedBands = 3;
};

// The facts the quiz may ask, in its order.
std::vector<learning::Fact> placementPlan(int op, state::FactSet set, int perBand);

class Placement {
public:
    // The quiz for `op`, with the placement answers already in `history`
    // (oldest first) taken as given; `settled` facts are passed over.
    Placement(int op, const state::PracticeProgram& program, const std::vector<state::AnswerRecord>& history,
              const std::set<learning::Fact>& settled, PlacementRules rules = {});

    // The next fact to ask; nothing once the quiz is over.
    std::optional<learning::Fact> next() const;
    void answered(const learning::Fact& f, bool right, int timeMs);
    bool over() const { return !next(); }

    int op() const { return op_; }
    int asked() const { return asked_; }
    // Facts answered right in time in placement, and facts missed there.
    const std::set<learning::Fact>& known() const { return known_; }
    const std::set<learning::Fact>& missed() const { return missed_; }

private:
    int bandOf(const learning::Fact& f) const;

    int op_;
    int thresholdMs_;
    PlacementRules rules_;
    std::vector<learning::Fact> plan_;
    std::set<learning::Fact> settled_;
    std::set<learning::Fact> known_, missed_;
    std::set<int> stoppedBands_;     // bands with a miss
    std::vector<int> bandsTouched_;  // in the order first asked
    int asked_ = 0;
};

}  // namespace practice
