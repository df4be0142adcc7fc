#pragma once
// The order of one practice session, question by question:
//   1. a fact missed earlier in the session comes back after 3 to 5 other
//      questions (a retrieval soon after the miss, not at once);
//   2. facts due today, lowest predicted recall first;
//   3. between them, at most 4 facts the child has never met, each after at
//      least 2 questions on facts already met, so a new fact sits among known
//      ones; and none while 8 met facts are still being learnt (a stability
//      under 15 days, or fewer than the last 6 answers in a row right and
//      quick), so the child is never flooded: new facts come as fast as the
//      ones before them settle into quick recall;
//   4. when nothing is due, the met facts of lowest predicted recall, the ones
//      of the last few questions left out.
// Wherever there is a choice, a fact of another operation than the last
// question's comes first (mixed practice), and the fact just asked is never
// asked again at once while any other can be.
//
// The session keeps its own copy of the memory book and grades every answer
// into it, so the order follows what happens in the session. Only facts of
// the pool (the switched-on operations and ranges of the child's levels)
// are asked.

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "eng/random.hpp"
#include "practice/memory_book.hpp"

namespace practice {

struct SessionRules {
    int maxNewFacts = 4;
    int knownBetweenNew = 2;
    int againAfterMin = 3;
    int againAfterMax = 5;
    int recentLeftOut = 3;  // questions whose facts the review of step 4 skips
    // New facts wait while this many met facts are still being learnt (a
    // stability under learnedAfterDays).
    int maxLearning = 8;
    double learnedAfterDays = 15;
    // A met fact is also still being learnt until its last answers, this
    // many in a row, were right and quick (graded Good or Easy).
    int quickToLearn = 6;
};

class Session {
public:
    Session(std::vector<progress::Fact> pool, MemoryBook book, const Clock& start, SessionRules rules = {});

    // The fact to ask next; nothing only for an empty pool.
    std::optional<progress::Fact> next();
    // The child's answer to the fact `next` gave last.
    void answered(bool right, int timeMs, const Clock& at, eng::Random& rng);

    const MemoryBook& book() const { return book_; }
    int asked() const { return asked_; }
    int newFactsMet() const { return newMet_; }
    // The facts due when the session began, lowest recall first.
    const std::vector<progress::Fact>& dueAtStart() const { return dueAtStart_; }

private:
    struct Again {
        progress::Fact fact;
        int after;  // questions still to come before it
    };
    std::optional<progress::Fact> missedComingBack();
    std::optional<progress::Fact> newFact();
    std::optional<progress::Fact> pick(const std::vector<progress::Fact>& byPreference, bool skipRecent) const;
    std::optional<progress::Fact> review();
    bool recent(const progress::Fact& f, std::size_t howMany) const;
    bool comingBack(const progress::Fact& f) const;
    int stillLearning() const;
    void give(const progress::Fact& f);

    std::vector<progress::Fact> pool_;
    MemoryBook book_;
    Clock now_;
    SessionRules rules_;
    std::vector<progress::Fact> dueAtStart_;
    std::vector<progress::Fact> due_;   // still to ask, lowest recall first
    std::deque<progress::Fact> unmet_;  // never met, in the pool's order
    std::vector<Again> again_;
    std::deque<progress::Fact> lastAsked_;  // most recent first
    std::optional<progress::Fact> current_;
    int asked_ = 0;
    int newMet_ = 0;
    int sinceNew_ = 0;
};

}  // namespace practice
