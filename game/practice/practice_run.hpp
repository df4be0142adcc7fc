#pragma once
// A practice session as the battle scene plays it: the menu's Practice button
// (and the driver's op) asks for one and opens the battle; the quiz engine
// then takes its questions from the session's order (session.hpp: the
// placement quiz of an operation first, then the working set among reviews),
// with the wrong choices that teach, until the parents' chosen minutes (3, 5
// or 10, stored under "vezbaMinuta", 5 when unset or unknown) of play have
// passed. There is no count of answers that ends it sooner.
//
// When an operation of the program is done (every fact of its set fluent,
// fluency.hpp) the run reports it once: the operations already reported are
// kept under the child's "practiceDone" ("1,2"), and an operation that was
// done but not reported (a session left early) is reported by the next one.
//
// Practice never writes a level's keys (Current level, Unlocked count, stars,
// best scores, video gates): it only adds its answers to the history, marked
// "placement" or "practice", and the certificates given.

#include <optional>
#include <set>
#include <string_view>

#include "eng/engine.hpp"
#include "practice/fluency.hpp"
#include "practice/session.hpp"
#include "learning/summary.hpp"
#include "quiz/equation.hpp"
#include "state/keys.hpp"
#include "state/practice_program.hpp"

namespace practice {

inline constexpr std::string_view kMinutesKey = state::keys::vezbaMinuta;
inline constexpr int kDefaultMinutes = learning::kDefaultPracticeMinutes;

// The session's length in minutes as the parents chose it.
int sessionMinutes(const eng::Prefs& prefs);

// Whether the battle scene now plays a practice session, not a level.
bool practiceRequested();
// Asks for a practice session for the child playing and opens the battle.
void startPractice(eng::Engine& e);
// Back to levels: the next battle plays a level again.
void clearPractice();

// What a session starts from, read from the playing child's keys.
struct PracticeSetup {
    state::PracticeProgram program;
    std::vector<int> certified;  // operations whose "done" was reported
    int minutes = kDefaultMinutes;
};
PracticeSetup setupFor(const eng::Prefs& prefs);
// The operations stored under "practiceDone"; a value that is not a list of
// operations is logged and read as none.
std::vector<int> certifiedIn(const eng::Prefs& prefs);

class PracticeRun {
public:
    // The memory of every fact from the history so far, at the wall clock now.
    PracticeRun(const PracticeSetup& setup, const std::vector<state::AnswerRecord>& history, const Clock& now,
                SessionRules rules = {});

    // The next question, its fact remembered for `answered`; nothing when no
    // fact can be asked again this session.
    std::optional<quiz::Question> nextQuestion(eng::Random& rng);
    void answered(const state::AnswerRecord& a, eng::Random& rng);

    // Over once the minutes have passed.
    bool over(double secondsPlayed) const;
    double secondsLong() const { return setup_.minutes * 60.0; }

    // What the session is doing: placement or practice, on which operation;
    // the mode its answer to the question asked last is kept with.
    Phase phase() const { return session_.phase(); }
    int operation() const { return session_.operation(); }
    state::AnswerMode answerMode() const;

    const state::PracticeProgram& program() const { return setup_.program; }
    int answers() const { return answers_; }
    // Different facts asked in this session.
    int factsPractised() const { return static_cast<int>(practised_.size()); }
    // Practised facts fluent now that were not when the session began.
    int factsNewlyFluent() const;
    // Each operation of the program, at the start and now.
    const std::vector<OperationFluency>& fluencyAtStart() const { return fluencyAtStart_; }
    std::vector<OperationFluency> fluencyNow() const;
    // Operations done and not reported before, in the program's order.
    std::vector<int> operationsDoneNow() const;
    // What "practiceDone" holds once those are reported.
    std::string certifiedText() const;

    const Session& session() const { return session_; }

private:
    PracticeSetup setup_;
    Session session_;
    std::vector<state::AnswerRecord> history_;
    std::set<learning::Fact> fluentBefore_;
    std::vector<OperationFluency> fluencyAtStart_;
    std::set<learning::Fact> practised_;
    int answers_ = 0;
};

}  // namespace practice
