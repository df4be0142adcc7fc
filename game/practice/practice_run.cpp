#include "practice/practice_run.hpp"

#include <algorithm>

#include "eng/log.hpp"
#include "practice/wrong_answers.hpp"
#include "state/keys.hpp"

namespace practice {

namespace {
constexpr int kBattleScene = 1;
bool requested = false;
}  // namespace

int sessionMinutes(const eng::Prefs& prefs) {
    if (!prefs.hasKey(kMinutesKey)) return kDefaultMinutes;
    const int m = prefs.getInt(kMinutesKey);
    for (int allowed : learning::kPracticeMinutes)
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

std::vector<int> certifiedIn(const eng::Prefs& prefs) {
    const std::optional<std::string> text = prefs.findString(state::keys::practiceDone);
    if (!text || text->empty()) return {};
    if (auto ops = state::parseOperations(*text)) return *ops;
    eng::logLine("practice: \"practiceDone\" holds " + eng::quotedForLog(*text) +
                 ", not a list of operations; read as none given");
    return {};
}

PracticeSetup setupFor(const eng::Prefs& prefs) {
    return {state::readProgram(prefs), certifiedIn(prefs), sessionMinutes(prefs)};
}

PracticeRun::PracticeRun(const PracticeSetup& setup, const std::vector<state::AnswerRecord>& history, const Clock& now,
                         SessionRules rules)
    : setup_(setup),
      session_(setup.program, history, now, rules),
      history_(history),
      fluentBefore_(fluentFacts(history, setup.program.thresholdMs)),
      fluencyAtStart_(programFluency(setup.program, fluentBefore_)) {}

std::optional<quiz::Question> PracticeRun::nextQuestion(eng::Random& rng) {
    const std::optional<learning::Fact> f = session_.next();
    if (!f) return std::nullopt;
    return questionFor(*f, rng);
}

state::AnswerMode PracticeRun::answerMode() const {
    return phase() == Phase::Placement ? state::AnswerMode::Placement : state::AnswerMode::Practice;
}

void PracticeRun::answered(const state::AnswerRecord& a, eng::Random& rng) {
    session_.answered(a, rng);
    history_.push_back(a);
    practised_.insert(learning::factOf(a));
    ++answers_;
}

bool PracticeRun::over(double secondsPlayed) const { return secondsPlayed >= secondsLong(); }

int PracticeRun::factsNewlyFluent() const {
    const std::set<learning::Fact> now = fluentFacts(history_, setup_.program.thresholdMs);
    int n = 0;
    for (const learning::Fact& f : practised_) n += now.count(f) && !fluentBefore_.count(f) ? 1 : 0;
    return n;
}

std::vector<OperationFluency> PracticeRun::fluencyNow() const { return programFluency(setup_.program, history_); }

std::vector<int> PracticeRun::operationsDoneNow() const {
    std::vector<int> out;
    for (const OperationFluency& f : fluencyNow()) {
        const bool given = std::find(setup_.certified.begin(), setup_.certified.end(), f.op) != setup_.certified.end();
        if (f.done() && !given) out.push_back(f.op);
    }
    return out;
}

std::string PracticeRun::certifiedText() const {
    std::vector<int> all = setup_.certified;
    for (int op : operationsDoneNow()) all.push_back(op);
    return state::operationsText(all);
}

}  // namespace practice
