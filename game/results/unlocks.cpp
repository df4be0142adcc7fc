/*
 * Turns a won level into changes of the preferences store. A win goes first through the progress
 * check, which raises or holds the unlocked count, marks gates in the caller's PendingGates and
 * hands back the key that the star count is stored under. A later video credit reads those same
 * gate marks, and the step to the next level decides which scene the caller must load. Invalid
 * difficulties are logged rather than turned into keys.
 */
#include "results/unlocks.hpp"

#include <algorithm>
#include <limits>

#include "eng/log.hpp"
#include "state/keys.hpp"

namespace results {

namespace keys = state::keys;

// Looks for the gate in all three difficulties. The gate must be 1 or 2, because it indexes the
// inner array without a check.
bool PendingGates::anyGate(int gate) const {
    return std::any_of(flags.begin(), flags.end(), [&](const auto& d) { return d[gate - 1]; });
}

// With an invalid difficulty no level key is built and the level stays 0.
PlayedLevel storedLevel(const eng::Prefs& prefs) {
    PlayedLevel p;
    p.difficulty = prefs.getInt(keys::tezina);
    if (validDifficulty(p.difficulty)) p.level = prefs.getInt(keys::nivoKey(p.difficulty));
    return p;
}

// Where the count equals the level, repeating the check changes nothing more: level 7 with count 7
// stores 8, and a second run sees 7 + 1 <= 8 and returns early.
CheckResult checkProgress(eng::Prefs& prefs, bool online, PendingGates& gates, const PlayedLevel& played) {
    CheckResult r;
    const int d = played.difficulty;
    if (!validDifficulty(d)) {
        eng::logLine("YouWon: difficulty \"tezina\" = " + std::to_string(d) +
                     " is not 1..3; no progress is stored");
        return r;
    }
    const int c = prefs.getInt(keys::omogucenKey(d));
    const int level = played.level;
    if (level < 1 || level > kLevelsPerDifficulty) {
        // A level that does not exist would unlock one that was never won.
        eng::logLine("YouWon: Current level \"" + keys::nivoKey(d) + "\" = " + std::to_string(level) +
                     " is not 1..30; no progress is stored");
        return r;
    }
    // These are filled before the early return below, so replaying a level whose successor is open
    // can still improve its stars.
    r.known = true;
    r.level = level;
    r.starKey = keys::zvezdicaKey(d, level);
    if (level + 1 <= c) return r;  // the next level is open already

    const std::string omogucen = keys::omogucenKey(d);
    // The gates depend on the stored count, not on the level. Online at count 5 the count is kept
    // and gate 1 is marked; offline the same win takes the last branch and stores 6.
    if (online && c == kGate1Count) {
        prefs.setInt(keys::rbvidea, 1);
        gates.at(d, 1) = true;
        prefs.setInt(omogucen, kGate1Count);
    } else if (online && c == kGate2Count) {
        prefs.setInt(keys::rbvidea, 2);
        gates.at(d, 2) = true;
        prefs.setInt(omogucen, kGate2Count);
    } else {
        // The cap matters at the end: with count 30, min(31, 30) stores 30 again.
        prefs.setInt(omogucen, std::min(c + 1, kLevelsPerDifficulty));
    }
    return r;
}

namespace {
// The highest stored count that a star message replaces; a missing key is
// always filled. Zero stars never replace a stored count.
struct StarRule {
    int stars;
    int replacesUpTo;
};
constexpr StarRule kStarRules[] = {
    {3, std::numeric_limits<int>::max()},
    {2, 1},
    {1, 0},
    {0, std::numeric_limits<int>::min()},
};
}  // namespace

void storeStars(eng::Prefs& prefs, const std::string& starKey, int stars) {
    const StarRule* rule = nullptr;
    for (const auto& r : kStarRules)
        if (r.stars == stars) rule = &r;
    if (!rule || starKey.empty()) {
        eng::logLine("YouWon: no star count stored (" + std::to_string(stars) + " stars, key \"" + starKey +
                     "\")");
        return;
    }
    // A stored value outside 0..3 is logged but still compared by the rules, so a stored 7 gives
    // way only to three stars.
    const auto stored = prefs.findInt(starKey);
    if (stored && (*stored < 0 || *stored > 3))
        eng::logLine("YouWon: stored star count \"" + starKey + "\" = " + std::to_string(*stored) +
                     " is not 0..3");
    // With 2 stored, three stars replace it, while one star does not because 2 is above its limit
    // of 0.
    if (!stored || (rule->stars > 0 && *stored <= rule->replacesUpTo)) prefs.setInt(starKey, rule->stars);
}

void creditVideo(eng::Prefs& prefs, int gate, const PendingGates& gates, int difficulty) {
    // A pending gate overrides the argument, and gate 1 wins if both are pending.
    if (gates.anyGate(1))
        gate = 1;
    else if (gates.anyGate(2))
        gate = 2;
    const int d = difficulty;
    if (!validDifficulty(d)) {
        eng::logLine("YouWon: video credit with difficulty \"tezina\" = " + std::to_string(d) +
                     "; nothing is stored");
        return;
    }
    // Zero marks an unknown gate, which is refused below before anything is written.
    int credit = 0;
    if (gate == 1) credit = kGate1Credit;
    if (gate == 2) credit = kGate2Credit;
    if (credit == 0) {
        eng::logLine("YouWon: video credit for gate " + std::to_string(gate) + " ignored");
        return;
    }
    // For gate 1, a count of 5 becomes 6, while a count of 12 stays 12.
    const std::string omogucen = keys::omogucenKey(d);
    // A credit arriving with no gate pending must not lock levels already won.
    prefs.setInt(omogucen, std::max(prefs.getInt(omogucen), credit));
}

NextStep advanceLevel(eng::Prefs& prefs, const PlayedLevel& played) {
    const int d = played.difficulty;
    // This default keeps an invalid difficulty on the reload path: 2 is within 30, so the battle
    // restarts with nothing stored.
    int n = 2;
    if (validDifficulty(d)) {
        if (prefs.getInt(keys::tezina) != d) prefs.setInt(keys::tezina, d);
        n = played.level + 1;
        if (n <= kLevelsPerDifficulty) prefs.setInt(keys::nivoKey(d), n);
    } else {
        eng::logLine("YouWon: next level with difficulty \"tezina\" = " + std::to_string(d) +
                     "; nothing is stored");
    }
    if (n <= kLevelsPerDifficulty) return NextStep::ReloadBattle;
    // Reached only when n is past 30, as after winning level 30. The next difficulty keeps its own
    // stored Current level, which is not reset here.
    if (d == 1 || d == 2) {
        prefs.setInt(keys::tezina, d + 1);
        return NextStep::ReloadBattle;
    }
    markReturnToMenu(prefs);
    return NextStep::OpenMenu;
}

void markReturnToMenu(eng::Prefs& prefs) {
    prefs.setInt(keys::izdruge, 1);
    prefs.setInt(keys::izdruge2, 1);
}

namespace {
struct Milestone {
    int level;
    std::string_view key;
};
constexpr Milestone kMilestones[] = {
    {1, keys::postovao1},   {3, keys::postovao3},   {5, keys::postovao5},
    {10, keys::postovao10}, {20, keys::postovao20}, {30, keys::postovao30},
};
}  // namespace

void recordMilestone(eng::Prefs& prefs, int level) {
    for (const auto& m : kMilestones)
        if (m.level == level && prefs.getInt(m.key) != 1) prefs.setInt(m.key, 1);
}

}  // namespace results
