#pragma once
// The order of one practice session, question by question, following the
// child's program (state/practice_program.hpp), never the levels' unlocks.
//
// The operations come in the program's order. The first practice on an
// operation opens with its placement quiz (placement.hpp). After it, a few
// facts at a time are learnt: the working set, `workingSet` facts of the
// operation that are still to be learnt, asked in turn, easy first (facts
// already begun in an earlier session before the rest, then weak facts met
// in the levels and facts never met, all in the set's order). A fact is to be
// learnt until it is settled: right in time at every answer so far, or right
// in time `settleAfterQuick` times in a row since its last miss over
// `settleDays` different days (one day more than fluent asks), or fluent. A
// settled fact leaves the working set and the next one joins; a fact asked
// `maxPerFact` times this session makes room for the rest of the session and
// goes on next session. A fact never practised joins only while fewer than
// `inProgress` begun facts are unsettled. Once an operation has nothing left
// to learn, the next one opens (its placement first); the ones before stay in
// spaced review, and a fact of theirs missed again is learnt again first.
//
// Between two questions on the working set come up to `reviewsBetween`
// questions on settled facts that the memory model says are due, lowest
// predicted recall first, of a different operation where there is a choice.
// When nothing is due and the working set must wait its turn, a fact learnt
// here (missed at least `learntAfterMisses` times before it settled) comes
// ahead of its day, lowest recall first, before a new fact joins; a fact the
// child knew (missed fewer times, a slip or two) is not asked only to fill
// time.
// A fact missed comes back after `againAfterMin` to `againAfterMax` other
// questions; no fact comes again within `gap` questions while another can;
// no fact is asked more than `maxPerFact` times in one session. The sizes
// were chosen with the learning benchmark (bench/learning), where they meet
// its goals under both of its learner models.
//
// The session keeps its own copy of the memory book and of every fact's
// answers and grades each answer into them, so the order follows what
// happens in the session.

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "eng/random.hpp"
#include "practice/memory_book.hpp"
#include "practice/placement.hpp"
#include "state/practice_program.hpp"

namespace practice {

struct SessionRules {
    int workingSet = 3;
    int inProgress = 6;
    int reviewsBetween = 2;
    int maxPerFact = 5;
    int againAfterMin = 2;
    int againAfterMax = 4;
    int gap = 2;
    int settleAfterQuick = 2;
    int settleDays = 3;
    // Facts learnt here may come ahead of their day when nothing else can;
    // a fact missed fewer times than this was known already, not learnt.
    int learntAfterMisses = 3;
    PlacementRules placement;
};

enum class Phase { Placement, Practice };

// "placement" or "practice", as the driver says it.
constexpr const char* phaseName(Phase p) { return p == Phase::Placement ? "placement" : "practice"; }

class Session {
public:
    Session(const state::PracticeProgram& program, const std::vector<state::AnswerRecord>& history, const Clock& start,
            SessionRules rules = {});

    // The fact to ask next; nothing only when every fact of the program was
    // asked as often as one session allows.
    std::optional<learning::Fact> next();
    // The child's answer to the fact `next` gave last.
    void answered(const state::AnswerRecord& a, eng::Random& rng);

    // What the session does now: the phase of the question asked last (or
    // of the next one before any), and the operation it works on.
    Phase phase() const { return phase_; }
    int operation() const { return operation_; }

    const MemoryBook& book() const { return book_; }
    int asked() const { return asked_; }
    int timesAsked(const learning::Fact& f) const;
    const std::vector<learning::Fact>& workingSet() const { return working_; }
    // Whether a fact counts as settled now (see above).
    bool settled(const learning::Fact& f) const;

private:
    struct Standing {
        int answers = 0;
        int misses = 0;  // answers wrong or not in time
        int quickInARow = 0;
        bool neverMissed = true;  // every answer right and in time
        bool practised = false;   // answered in a practice session (placement apart)
        int quickDays = 0;        // different days among the quick answers in a row
        std::int64_t lastQuickDay = 0;
        void add(bool quick, std::int64_t day, bool inPractice);
    };
    struct Again {
        learning::Fact fact;
        int after;  // questions still to come before it
    };

    void advance();
    bool toLearn(const learning::Fact& f) const;
    bool capped(const learning::Fact& f) const;
    bool recent(const learning::Fact& f, int howMany) const;
    bool comingBack(const learning::Fact& f) const;
    std::optional<learning::Fact> missedComingBack(bool early);
    std::optional<learning::Fact> fromWorkingSet(bool keepGap, bool beyondLimit = false);
    std::optional<learning::Fact> review(bool dueOnly, bool keepGap, bool learntOnly = false) const;
    void refill();
    void give(const learning::Fact& f, Phase p);
    void learnAgain(const learning::Fact& f);

    state::PracticeProgram program_;
    SessionRules rules_;
    std::vector<state::AnswerRecord> placementAnswers_;  // of the history, and this session's
    MemoryBook book_;
    Clock now_;
    std::map<learning::Fact, Standing> standing_;
    std::set<learning::Fact> fluentAtStart_;
    std::vector<int> openOps_;  // the operations practice reached, in order
    std::optional<Placement> placement_;
    std::vector<learning::Fact> working_;
    std::deque<learning::Fact> waiting_;
    std::set<learning::Fact> inProgress_;  // begun in practice and not settled at the start, or begun now
    std::vector<Again> again_;
    std::deque<learning::Fact> lastAsked_;  // most recent first
    std::map<learning::Fact, int> times_;
    std::map<learning::Fact, int> lastAt_;  // the question number it was last asked at
    std::optional<learning::Fact> current_;
    Phase phase_ = Phase::Practice;
    int operation_ = 1;
    int asked_ = 0;
    int reviewsSinceWorking_ = 0;
};

}  // namespace practice
