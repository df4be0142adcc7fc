/*
 * Carries the request for practice across the scene change, reads the session's length and pool of
 * facts from the preferences, and keeps score while it runs. The choice of facts and their memory
 * are left to Session; PracticeRun adds the limits and a history of its own, from which it tells
 * which facts became known. Each answer belongs to the question asked just before it.
 */
#include "practice/practice_run.hpp"

#include <algorithm>

#include "eng/log.hpp"
#include "practice/fact_pool.hpp"
#include "practice/wrong_answers.hpp"
#include "state/keys.hpp"

namespace practice {

namespace {
constexpr int kBattleScene = 1;
bool requested = false;

std::set<progress::Fact> knownIn(const std::vector<state::AnswerRecord>& history) {
    std::set<progress::Fact> known;
    for (const auto& [fact, stats] : progress::masteryByFact(history))
        if (stats.state == progress::FactState::Known) known.insert(fact);
    return known;
}
}  // namespace

// An unset key gives the default silently; a stored number outside the allowed list is logged as
// well.
int sessionMinutes(const eng::Prefs& prefs) {
    if (!prefs.hasKey(kMinutesKey)) return kDefaultMinutes;
    const int m = prefs.getInt(kMinutesKey);
    for (int allowed : progress::kPracticeMinutes)
        if (m == allowed) return m;
    eng::logLine("practice: " + std::string(kMinutesKey) + " holds " + std::to_string(m) +
                 ", not 3, 5 or 10; a session lasts " + std::to_string(kDefaultMinutes) + " minutes");
    return kDefaultMinutes;
}

bool practiceRequested() { return requested; }

void startPractice(eng::Engine& e) {
    // Set before the scene is loaded, so the battle finds it already true.
    requested = true;
    e.setTimeScale(1);
    e.loadScene(kBattleScene);
}

void clearPractice() { requested = false; }

std::vector<progress::Fact> poolFor(const eng::Prefs& prefs) {
    const int tezina = prefs.getInt(state::keys::tezina);
    // A stored difficulty outside 1 to 3 leaves only level 1. Otherwise the unlocked count is held
    // to 1..30: a stored 0 gives 1, and 45 gives 30.
    int upTo = 1;
    if (tezina >= 1 && tezina <= 3) upTo = std::clamp(prefs.getInt(state::keys::omogucenKey(tezina)), 1, 30);
    const quiz::Enabled on = quiz::Enabled::fromStored(prefs.getInt(state::keys::oduzimanje),
                                                       prefs.getInt(state::keys::mnozenje),
                                                       prefs.getInt(state::keys::deljenje));
    return factsOfLevels(upTo, on);
}

// The known facts are captured before the first answer, as the baseline for factsNewlyFluent().
PracticeRun::PracticeRun(std::vector<progress::Fact> pool, const std::vector<state::AnswerRecord>& history,
                         const Clock& now, int minutes)
    : session_(std::move(pool), MemoryBook::fromHistory(history, now), now),
      history_(history),
      knownBefore_(knownIn(history)),
      minutes_(minutes) {}

std::optional<quiz::Question> PracticeRun::nextQuestion(eng::Random& rng) {
    const std::optional<progress::Fact> f = session_.next();
    if (!f) return std::nullopt;
    return questionFor(*f, rng);
}

// The answer is added to this run's copy of the history only; nothing is stored from here.
void PracticeRun::answered(const state::AnswerRecord& a, eng::Random& rng) {
    session_.answered(a.right, a.timeMs, {a.atMs, a.utcOffsetMinutes}, rng);
    history_.push_back(a);
    practised_.insert(progress::factOf(a));
    ++answers_;
}

// Either limit is enough: a 5-minute session ends at 300 seconds even with few answers given.
bool PracticeRun::over(double secondsPlayed) const {
    return answers_ >= kMaxAnswers || secondsPlayed >= minutes_ * 60.0;
}

// Judges the old history and the session's answers together, so a fact needs no full proof within
// the session. One that was known before is not counted, even if it was practised.
int PracticeRun::factsNewlyFluent() const {
    const std::set<progress::Fact> now = knownIn(history_);
    int n = 0;
    for (const progress::Fact& f : practised_) n += now.count(f) && !knownBefore_.count(f) ? 1 : 0;
    return n;
}

}  // namespace practice
