#pragma once
// A practice session as the battle scene plays it: the menu's Practice button
// (and the driver's op) asks for one and opens the battle; the quiz engine
// then takes its questions from the session's order, with the wrong choices
// that teach, until the parents' chosen minutes (3, 5 or 10, stored under
// "vezbaMinuta", 5 when unset or unknown) or 40 answers are used up.
//
// Practice never writes a level's keys (Current level, Unlocked count, stars,
// best scores, video gates): it only adds its answers to the history, marked
// "practice".

#include <optional>
#include <set>
#include <string_view>

#include "eng/engine.hpp"
#include "practice/session.hpp"
#include "progress/summary.hpp"
#include "quiz/equation.hpp"
#include "state/keys.hpp"

namespace practice {

inline constexpr std::string_view kMinutesKey = state::keys::vezbaMinuta;
inline constexpr int kDefaultMinutes = progress::kDefaultPracticeMinutes;
inline constexpr int kMaxAnswers = progress::kPracticeAnswers;

// The session's length in minutes as the parents chose it.
int sessionMinutes(const eng::Prefs& prefs);

// Whether the battle scene now plays a practice session, not a level.
bool practiceRequested();
// Asks for a practice session for the child playing and opens the battle.
void startPractice(eng::Engine& e);
// Back to levels: the next battle plays a level again.
void clearPractice();

// The facts a session draws from: every fact of the levels the child has
// unlocked in the stored difficulty, with the operations switched on.
std::vector<progress::Fact> poolFor(const eng::Prefs& prefs);

class PracticeRun {
public:
    // The memory of every fact from the history so far, at the wall clock now.
    PracticeRun(std::vector<progress::Fact> pool, const std::vector<state::AnswerRecord>& history, const Clock& now,
                int minutes);

    // The next question, its fact remembered for `answered`; nothing for an
    // empty pool.
    std::optional<quiz::Question> nextQuestion(eng::Random& rng);
    void answered(const state::AnswerRecord& a, eng::Random& rng);

    // Over once 40 answers are given or the minutes have passed.
    bool over(double secondsPlayed) const;

    int answers() const { return answers_; }
    // Different facts asked in this session.
    int factsPractised() const { return static_cast<int>(practised_.size()); }
    // Practised facts that were not known before the session and are now,
    // as the parents' grid counts "known".
    int factsNewlyFluent() const;

private:
    Session session_;
    std::vector<state::AnswerRecord> history_;
    std::set<progress::Fact> knownBefore_;
    std::set<progress::Fact> practised_;
    int minutes_;
    int answers_ = 0;
};

}  // namespace practice
