#include "children.hpp"

#include <algorithm>

#include "eng/random.hpp"
#include "life.hpp"
#include "play_levels.hpp"
#include "play_practice.hpp"
#include "practice/fact_sets.hpp"
#include "practice/fluency.hpp"
#include "state/keys.hpp"
#include "state/practice_program.hpp"

namespace bench {
namespace {

constexpr double kDayS = 86400;
constexpr double kMinutesADay = 5;
constexpr std::int64_t kFirstDayMs = 20'000LL * 86'400'000;  // midnight UTC before day 1

// What child (b) knows: the sums within 10 and their differences.
std::vector<Fact> withinTen() {
    std::vector<Fact> out = practice::factsOf(1, state::FactSet::Within10);
    const std::vector<Fact> minus = practice::factsOf(2, state::FactSet::Within10);
    out.insert(out.end(), minus.begin(), minus.end());
    return out;
}

void setUp(Life& life) {
    life.prefs.setInt(state::keys::tezina, 2);
    life.prefs.setInt(state::keys::oduzimanje, 1);
    life.prefs.setInt(state::keys::mnozenje, 1);
    life.prefs.setInt(state::keys::deljenje, 1);
}

void noteSession(ChildRun& run, const SessionPlayed& s, bool first) {
    int most = 0;
    for (const auto& [f, n] : s.asked) most = std::max(most, n);
    run.mostInASession = std::max(run.mostInASession, most);
    run.practiceAnswers += s.answers;
    run.placementAnswers += s.placementAnswers;
    if (!first) return;
    run.firstSessionAnswers = s.answers;
    run.firstSessionPlacement = s.placementAnswers;
    run.firstSessionFacts = static_cast<int>(s.asked.size());
    run.firstSessionMost = most;
}

}  // namespace

const char* childName(ChildKind k) {
    switch (k) {
        case ChildKind::Fresh: return "(a) fresh, practice";
        case ChildKind::Knows: return "(b) knows +- to 10";
        case ChildKind::Mixed: return "(c) levels + practice";
    }
    return "?";
}

ChildRun liveMonth(ChildKind kind, const ModelParams& model, const GameSetup& game, std::uint64_t seed) {
    Life life;
    life.learner = makeLearner(model, seed);
    setUp(life);
    if (game.program) state::writeProgram(life.prefs, *game.program);
    eng::Random rng(seed * 104729 + 3);
    ChildRun run;
    // The fluency threshold of the child's practice program.
    const int thresholdMs = state::readProgram(life.prefs).thresholdMs;
    const double threshold = thresholdMs / 1000.0;
    if (kind == ChildKind::Knows) {
        for (const Fact& f : withinTen()) {
            life.learner->knowBeforehand(f);
            life.knownBefore.insert(f);
        }
        run.knownBefore = static_cast<int>(life.knownBefore.size());
        for (const Fact& f : life.knownBefore) run.knownFluentAtStart += life.learner->fluent(f, threshold) ? 1 : 0;
    }
    bool firstSession = true;
    for (int day = 1; day <= kDays; ++day) {
        life.day = day;
        life.wallMs = kFirstDayMs + (day - 1) * 86'400'000LL + 17 * 3'600'000LL - life.utcOffsetMinutes * 60'000LL;
        const std::size_t answersBefore = life.history.size();
        double used = 0;
        const double minutes = kMinutesADay * 60;
        if (kind == ChildKind::Mixed) {
            const LevelsPlayed l = playLevels(life, minutes / 2, rng);
            run.levelsPlayed += l.played;
            run.levelsLost += l.lost;
            used += minutes / 2;
            const SessionPlayed s = practise(life, game.rules, rng, minutes / 2);
            noteSession(run, s, firstSession);
            used += s.seconds;
        } else {
            const SessionPlayed s = practise(life, game.rules, rng);
            noteSession(run, s, firstSession);
            used += s.seconds;
        }
        firstSession = false;
        if (day > 3) {
            for (std::size_t i = answersBefore; i < life.history.size(); ++i) {
                ++run.answersAfterDay3;
                run.knownAnswersAfterDay3 += life.knownBefore.count(learning::factOf(life.history[i])) ? 1 : 0;
            }
        }
        life.learner->passBetweenDays(kDayS - used);
        // The start of the next day.
        const auto at = std::find(kReportDays.begin(), kReportDays.end(), day);
        if (at == kReportDays.end()) continue;
        const auto i = static_cast<std::size_t>(at - kReportDays.begin());
        for (const Fact& f : life.learner->facts()) {
            if (!life.learner->fluent(f, threshold)) continue;
            ++run.fluent[i];
            if (day != kDays) continue;
            ++run.fluentByOp[static_cast<std::size_t>(std::clamp(f.op, 1, 4))];
            run.newFluent += life.knownBefore.count(f) ? 0 : 1;
        }
        run.met[i] = static_cast<int>(life.timesAsked.size());
        run.gameFluent[i] = static_cast<int>(practice::fluentFacts(life.history, thresholdMs).size());
    }
    run.answers = static_cast<int>(life.history.size());
    run.highestLevel = life.prefs.getInt(state::keys::omogucenKey(2), 1);
    return run;
}

}  // namespace bench
