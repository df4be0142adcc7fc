#pragma once
// What a won level unlocks and the stars it keeps, on the preferences store
// alone: raising the Unlocked count (or holding it at a Video gate), the best
// star count that only ever rises, the video credit, the step to the next
// level, and the milestone record. YouWon glues them to its screen. (The
// parents' view of what a child has learnt is game/progress/.)

#include <array>
#include <string>
#include <string_view>

#include "eng/prefs.hpp"

namespace results {

inline constexpr int kLevelsPerDifficulty = 30;
// Unlocked counts at which an online player is held until a video is credited,
// and the counts the credit stores.
inline constexpr int kGate1Count = 5;
inline constexpr int kGate2Count = 15;
inline constexpr int kGate1Credit = 6;
inline constexpr int kGate2Credit = 16;

inline bool validDifficulty(int d) { return d >= 1 && d <= 3; }

// The pending Video gates of one visit of the victory screen:
// flags[difficulty - 1][gate - 1].
struct PendingGates {
    std::array<std::array<bool, 2>, 3> flags{};

    bool& at(int difficulty, int gate) { return flags[difficulty - 1][gate - 1]; }
    bool anyGate(int gate) const;
    bool any() const { return anyGate(1) || anyGate(2); }
};

// The difficulty and Current level a battle was set up with, as read from
// the store when it started. A win is credited to them even when the store
// holds others by the time it ends (another copy of the game chose another
// difficulty or level meanwhile).
struct PlayedLevel {
    int difficulty = 0;
    int level = 0;
};

// The difficulty and its Current level as the store holds them now.
PlayedLevel storedLevel(const eng::Prefs& prefs);

struct CheckResult {
    bool known = false;       // a valid difficulty and level were read
    int level = 1;            // the difficulty's Current level: the level just won
    std::string starKey;      // its Star key (empty when not known)
};

// The progress check of a won level. Raises the difficulty's Unlocked count by
// one (never past 30) unless the next level is open already; an online player
// is held at 5 and at 15 and the gate is marked pending. A difficulty outside
// 1..3 or a Current level outside 1..30 is logged and nothing is stored.
CheckResult checkProgress(eng::Prefs& prefs, bool online, PendingGates& gates, const PlayedLevel& played);
inline CheckResult checkProgress(eng::Prefs& prefs, bool online, PendingGates& gates) {
    return checkProgress(prefs, online, gates, storedLevel(prefs));
}

// Records `stars` (0..3) under `starKey` by the star messages' rules: three
// always, two over one or less, one over none, none only where nothing is.
void storeStars(eng::Prefs& prefs, const std::string& starKey, int stars);

// The video credit for gate `gate` (the message's second element). A pending
// gate decides the gate; the credit opens levels up to 6 (gate 1) or 16
// (gate 2) and never lowers a count that is higher already.
void creditVideo(eng::Prefs& prefs, int gate, const PendingGates& gates, int difficulty);
inline void creditVideo(eng::Prefs& prefs, int gate, const PendingGates& gates) {
    creditVideo(prefs, gate, gates, storedLevel(prefs).difficulty);
}

enum class NextStep { ReloadBattle, OpenMenu };

// Moves the difficulty's Current level on by one; after level 30 moves to the
// next difficulty, or to the menu after level 30 of difficulty 3 (the return
// flags are stored then). The caller loads the scene. The played difficulty
// is stored again where the store holds another, so the next battle goes on
// at the difficulty just played.
NextStep advanceLevel(eng::Prefs& prefs, const PlayedLevel& played);
inline NextStep advanceLevel(eng::Prefs& prefs) { return advanceLevel(prefs, storedLevel(prefs)); }

// Stores "izdruge" and "izdruge2" = 1: the menu is entered from the battle.
void markReturnToMenu(eng::Prefs& prefs);

// Records a post for a milestone level (1, 3, 5, 10, 20, 30); other levels
// record nothing.
void recordMilestone(eng::Prefs& prefs, int level);

}  // namespace results
