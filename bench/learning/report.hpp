#pragma once
// The figures printed: the three children's month under one model, as means
// over children of different seeds, and the lines that go with each.

#include <string>
#include <vector>

#include "children.hpp"

namespace bench {

// The mean of each figure of ChildRun over the seeds.
struct ChildMean {
    ChildKind kind = ChildKind::Fresh;
    std::array<double, 3> fluent{}, met{}, gameFluent{};
    std::array<double, 5> fluentByOp{};
    double placementAnswers = 0, firstSessionAnswers = 0, firstSessionPlacement = 0;
    double answers = 0, practiceAnswers = 0, knownBefore = 0, knownFluentAtStart = 0;
    double answersAfterDay3 = 0, knownAnswersAfterDay3 = 0, newFluent = 0;
    double firstSessionFacts = 0, firstSessionMost = 0;
    int mostInASession = 0;           // the largest over the seeds
    int fewestFirstSessionFacts = 0;  // the smallest over the seeds
    double levelsPlayed = 0, levelsLost = 0, highestLevel = 0;
};

ChildMean average(ChildKind kind, const ModelParams& model, const GameSetup& game, int seeds);

// The three children, in the order of kChildren.
std::vector<ChildMean> allChildren(const ModelParams& model, const GameSetup& game, int seeds);

// The share of (b)'s answers after day 3 that went to facts it knew, in %.
double knownShare(const ChildMean& b);

// How many of the six goals the three children meet.
int goalsMet(const std::vector<ChildMean>& children);

// The table of the three children and its lines.
void printModel(const std::string& title, const std::vector<ChildMean>& children);

// The goals, each met or not, for one model's three children.
void printGoals(const std::vector<ChildMean>& children);

}  // namespace bench
