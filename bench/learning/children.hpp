#pragma once
// The three children of the benchmark, each 30 days of 5 minutes a day at
// 17:00, difficulty 2, every operation switched on:
//   fresh:  a child with no history, practice only;
//   knows:  a child who has known + and - within 10 for months before the
//           first day, practice only;
//   mixed:  a child who plays the levels for the first half of its minutes
//           and practises for the other half (leaving the session then), its
//           answers of both in the one history.

#include <array>
#include <cstdint>
#include <optional>

#include "learner.hpp"
#include "practice/session.hpp"
#include "state/practice_program.hpp"

namespace bench {

enum class ChildKind { Fresh, Knows, Mixed };
inline constexpr std::array<ChildKind, 3> kChildren{ChildKind::Fresh, ChildKind::Knows, ChildKind::Mixed};
inline constexpr int kDays = 30;
inline constexpr std::array<int, 3> kReportDays{7, 14, 30};

const char* childName(ChildKind k);

// What one child's month gave; "fluent" is counted at the start of the day
// after the day named.
struct ChildRun {
    std::array<int, 3> fluent{};      // on the report days
    std::array<int, 3> met{};         // facts answered at least once by then
    std::array<int, 3> gameFluent{};  // fluent by the game's own rule, from the history
    std::array<int, 5> fluentByOp{};  // on day 30, by operation 1..4
    int answers = 0;
    int practiceAnswers = 0;  // practice sessions' answers, placement's among them
    int placementAnswers = 0;
    int firstSessionAnswers = 0, firstSessionPlacement = 0;
    int knownBefore = 0;         // facts known before day 1
    int knownFluentAtStart = 0;  // of them, fluent at the start of day 1
    int answersAfterDay3 = 0;
    int knownAnswersAfterDay3 = 0;  // of them, to facts known before day 1
    int newFluent = 0;              // facts not known before day 1, fluent on day 30
    int firstSessionFacts = 0;      // different facts in the first practice session
    int firstSessionMost = 0;       // the most times one fact was asked in it
    int mostInASession = 0;         // the most times one fact was asked in any session
    int levelsPlayed = 0, levelsLost = 0, highestLevel = 1;
};

// What the game is set to for every child: the practice engine's rules and,
// when given, the practice program the parents chose (else each child's
// default from its switches and difficulty).
struct GameSetup {
    practice::SessionRules rules;
    std::optional<state::PracticeProgram> program;
};

ChildRun liveMonth(ChildKind kind, const ModelParams& model, const GameSetup& game, std::uint64_t seed);

}  // namespace bench
