// The progress rules of a won level on a bare store: the Unlocked count and
// its Video gates, the best stars, the video credit and the next level.

#include "results/unlocks.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "eng/log.hpp"
#include "eng/prefs.hpp"

namespace results {
namespace {

using Store = std::map<std::string, eng::PrefValue>;

// Accepts only 32-bit integer values; std::get throws for another type held in the variant.
eng::MemoryPrefs storeWith(const Store& values) {
    eng::MemoryPrefs p;
    for (const auto& [k, v] : values) p.setInt(k, std::get<std::int32_t>(v));
    return p;
}

// The keys whose values differ between two snapshots, with the new value.
Store changes(const Store& before, const Store& after) {
    // Walks the later snapshot, so new and altered keys are found, while a key that was removed is
    // not reported. Writing the value a key already had does not count as a change either.
    Store out;
    for (const auto& [k, v] : after)
        if (auto it = before.find(k); it == before.end() || it->second != v) out[k] = v;
    return out;
}

// Describes one call of checkProgress. In stored, tezina holds the difficulty, and its digit ends
// the names of the keys used: difficulty 2 reads omogucen2 and nivo2.
struct CheckCase {
    const char* name;
    Store stored;
    // Matters only at the gates, where the count is 5 or 15: online the count waits for a video,
    // offline it rises at once.
    bool online;
    Store written;                  // exactly these keys change
    std::optional<std::pair<int, int>> pending;  // difficulty, gate
    std::string starKey;            // empty: the level is not known
};

// A level below the count changes nothing. Otherwise the count rises by one, never straight to the
// level: count 7 with level 9 becomes 8. Online at count 5 or 15 it is held instead, rbvidea gets
// gate number 1 or 2, and that gate is marked pending. The count decides this, not the level, so
// level 6 at count 5 is held too. A count of 30 is the end. The star key joins difficulty and
// level, so 2 and 15 give zvezdica215.
TEST(ProgressCheck, RaisesHoldsOrLeavesTheUnlockedCount) {
    const std::vector<CheckCase> cases = {
        {"level below the count", {{"tezina", 1}, {"omogucen1", 10}, {"nivo1", 4}}, false, {}, {}, "zvezdica14"},
        {"level just below the count",
         {{"tezina", 1}, {"omogucen1", 10}, {"nivo1", 9}}, false, {}, {}, "zvezdica19"},
        {"level at the count", {{"tezina", 2}, {"omogucen2", 7}, {"nivo2", 7}}, false, {{"omogucen2", 8}}, {},
         "zvezdica27"},
        {"level above the count", {{"tezina", 3}, {"omogucen3", 7}, {"nivo3", 9}}, false, {{"omogucen3", 8}}, {},
         "zvezdica39"},
        {"online at 5", {{"tezina", 1}, {"omogucen1", 5}, {"nivo1", 5}}, true, {{"rbvidea", 1}},
         std::pair{1, 1}, "zvezdica15"},
        {"offline at 5", {{"tezina", 1}, {"omogucen1", 5}, {"nivo1", 5}}, false, {{"omogucen1", 6}}, {},
         "zvezdica15"},
        {"online at 15", {{"tezina", 2}, {"omogucen2", 15}, {"nivo2", 15}}, true, {{"rbvidea", 2}},
         std::pair{2, 2}, "zvezdica215"},
        {"offline at 15", {{"tezina", 2}, {"omogucen2", 15}, {"nivo2", 15}}, false, {{"omogucen2", 16}}, {},
         "zvezdica215"},
        {"online below a gate", {{"tezina", 3}, {"omogucen3", 5}, {"nivo3", 3}}, true, {}, {}, "zvezdica33"},
        {"online away from a gate", {{"tezina", 3}, {"omogucen3", 6}, {"nivo3", 6}}, true, {{"omogucen3", 7}}, {},
         "zvezdica36"},
        {"online, level run ahead of a gate",
         {{"tezina", 1}, {"omogucen1", 5}, {"nivo1", 6}}, true, {{"rbvidea", 1}}, std::pair{1, 1}, "zvezdica16"},
        {"level 30 at count 30, difficulty 1",
         {{"tezina", 1}, {"omogucen1", 30}, {"nivo1", 30}}, false, {}, {}, "zvezdica130"},
        {"level 30 at count 30, difficulty 2",
         {{"tezina", 2}, {"omogucen2", 30}, {"nivo2", 30}}, true, {}, {}, "zvezdica230"},
        {"level 30 at count 30, difficulty 3",
         {{"tezina", 3}, {"omogucen3", 30}, {"nivo3", 30}}, false, {}, {}, "zvezdica330"},
        {"level 30 at count 29", {{"tezina", 1}, {"omogucen1", 29}, {"nivo1", 30}}, false, {{"omogucen1", 30}}, {},
         "zvezdica130"},
        {"no difficulty stored", {{"omogucen1", 5}, {"nivo1", 5}}, false, {}, {}, ""},
        {"difficulty 0", {{"tezina", 0}, {"omogucen1", 5}, {"nivo1", 5}}, true, {}, {}, ""},
        {"difficulty 4", {{"tezina", 4}, {"omogucen1", 5}, {"nivo1", 5}}, false, {}, {}, ""},
        {"Current level 0", {{"tezina", 1}, {"omogucen1", 5}}, false, {}, {}, ""},
        {"Current level 31", {{"tezina", 1}, {"omogucen1", 12}, {"nivo1", 31}}, false, {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::MemoryPrefs prefs = storeWith(c.stored);
        PendingGates gates;
        // Taken before the call, because checkProgress writes into the same store.
        const Store before = prefs.all();
        const CheckResult r = checkProgress(prefs, c.online, gates);
        EXPECT_EQ(changes(before, prefs.all()), c.written);
        EXPECT_EQ(r.starKey, c.starKey);
        EXPECT_EQ(r.known, !c.starKey.empty());
        // Goes through all six flags, so a gate marked by mistake fails as well. An empty optional
        // equals no pair, which means that no flag may be set.
        for (int d = 1; d <= 3; ++d)
            for (int g = 1; g <= 2; ++g)
                EXPECT_EQ(gates.at(d, g), (c.pending == std::pair{d, g})) << "gate " << d << g;
    }
}

// Each bad value must produce exactly one line. The first call drops older lines, and the one
// inside the loop empties the log again for the next store.
TEST(ProgressCheck, BadStoredValuesAreLogged) {
    eng::takeLogLines();
    for (const Store& s : {Store{{"tezina", 7}}, Store{{"tezina", 1}, {"nivo1", 45}}}) {
        eng::MemoryPrefs prefs = storeWith(s);
        PendingGates gates;
        checkProgress(prefs, false, gates);
        EXPECT_EQ(eng::takeLogLines().size(), 1u);
    }
}

// The stored value becomes the larger of the old count and the new stars. With no key yet, even 0
// stars are written, which is why the first row starts with 0.
TEST(StarStore, AStoredCountOnlyEverRises) {
    // Rows: stored count (-1 = no key); columns: the message's 0, 1, 2, 3 stars.
    const std::map<int, std::array<int, 4>> expected = {
        {-1, {0, 1, 2, 3}},
        {0, {0, 1, 2, 3}},
        {1, {1, 1, 2, 3}},
        {2, {2, 2, 2, 3}},
        {3, {3, 3, 3, 3}},
    };
    for (const auto& [stored, after] : expected) {
        for (int stars = 0; stars <= 3; ++stars) {
            eng::MemoryPrefs prefs;
            // For -1 the key is left out altogether, which is a different case from a stored 0.
            if (stored >= 0) prefs.setInt("zvezdica115", stored);
            storeStars(prefs, "zvezdica115", stars);
            EXPECT_EQ(prefs.findInt("zvezdica115"), after[stars]) << "stored " << stored << ", " << stars << " stars";
            // Shows that the key exists after 0 stars too and that nothing else was written.
            EXPECT_EQ(prefs.all().size(), 1u);
        }
    }
}

// checkProgress returns an empty key for an unknown level, and passing that on must leave the
// store as it was.
TEST(StarStore, NoKeyMeansNothingStored) {
    eng::MemoryPrefs prefs;
    storeStars(prefs, "", 3);
    EXPECT_TRUE(prefs.all().empty());
}

// gate is used only while no gate is pending; otherwise the pending one decides.
struct CreditCase {
    const char* name;
    Store stored;
    int gate;  // the message's second element
    std::optional<std::pair<int, int>> pending;
    Store written;
};

// Gate 1 lifts the count to at least 6 and gate 2 to at least 16, so count 2 jumps straight to 6
// while 20 stays. A pending gate supplies only its gate number: with gate 2 pending for difficulty
// 3 and tezina at 1, it is omogucen1 that rises to 16. Without a stored difficulty there is no
// count to raise, pending gate or not.
TEST(VideoCredit, OpensTheGateAndNeverLowersTheCount) {
    const std::vector<CreditCase> cases = {
        {"gate 1 pending", {{"tezina", 1}, {"omogucen1", 5}}, 1, std::pair{1, 1}, {{"omogucen1", 6}}},
        {"gate 2 pending", {{"tezina", 2}, {"omogucen2", 15}}, 1, std::pair{2, 2}, {{"omogucen2", 16}}},
        {"pending gate wins over the array", {{"tezina", 1}, {"omogucen1", 15}}, 7, std::pair{3, 2},
         {{"omogucen1", 16}}},
        {"no gate pending: the array's gate 1", {{"tezina", 3}, {"omogucen3", 2}}, 1, {}, {{"omogucen3", 6}}},
        {"no gate pending: the array's gate 2", {{"tezina", 3}, {"omogucen3", 2}}, 2, {}, {{"omogucen3", 16}}},
        {"a higher count survives", {{"tezina", 1}, {"omogucen1", 20}}, 1, {}, {}},
        {"an unknown gate stores nothing", {{"tezina", 1}, {"omogucen1", 3}}, 3, {}, {}},
        {"no difficulty stores nothing", {{"omogucen1", 5}}, 1, std::pair{1, 1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::MemoryPrefs prefs = storeWith(c.stored);
        PendingGates gates;
        // The flag is set by hand here, in place of an earlier checkProgress call that held the
        // count.
        if (c.pending) gates.at(c.pending->first, c.pending->second) = true;
        const Store before = prefs.all();
        creditVideo(prefs, c.gate, gates);
        EXPECT_EQ(changes(before, prefs.all()), c.written);
    }
}

struct NextCase {
    const char* name;
    Store stored;
    NextStep step;
    Store written;
};

// Below level 30 the current difficulty's level rises by one, without regard to the unlocked
// count. At level 30 the difficulty rises instead, and the next one keeps its own stored level, so
// nivo2 = 4 stays 4. After difficulty 3 only izdruge and izdruge2 are written and the menu opens.
// A missing or unknown difficulty reloads the battle and stores nothing.
TEST(NextLevel, MovesOnThroughLevelsDifficultiesAndBackToTheMenu) {
    const std::vector<NextCase> cases = {
        {"a middle level", {{"tezina", 1}, {"nivo1", 5}}, NextStep::ReloadBattle, {{"nivo1", 6}}},
        {"level 29", {{"tezina", 2}, {"nivo2", 29}}, NextStep::ReloadBattle, {{"nivo2", 30}}},
        {"past a pending gate", {{"tezina", 1}, {"nivo1", 5}, {"omogucen1", 5}}, NextStep::ReloadBattle,
         {{"nivo1", 6}}},
        {"level 30 of difficulty 1", {{"tezina", 1}, {"nivo1", 30}, {"nivo2", 4}}, NextStep::ReloadBattle,
         {{"tezina", 2}}},
        {"level 30 of difficulty 2", {{"tezina", 2}, {"nivo2", 30}}, NextStep::ReloadBattle, {{"tezina", 3}}},
        {"level 30 of difficulty 3", {{"tezina", 3}, {"nivo3", 30}}, NextStep::OpenMenu,
         {{"izdruge", 1}, {"izdruge2", 1}}},
        {"no difficulty", {{"nivo1", 5}}, NextStep::ReloadBattle, {}},
        {"difficulty 9", {{"tezina", 9}, {"nivo1", 5}}, NextStep::ReloadBattle, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::MemoryPrefs prefs = storeWith(c.stored);
        const Store before = prefs.all();
        EXPECT_EQ(advanceLevel(prefs), c.step);
        EXPECT_EQ(changes(before, prefs.all()), c.written);
    }
}

// Runs one step past both ends, 0 and 31, and compares the whole store, so a key written for
// another level fails too. Each key ends in its level number.
TEST(Milestones, OnlyTheSixMilestoneLevelsAreRecorded) {
    eng::MemoryPrefs prefs;
    for (int level = 0; level <= 31; ++level) recordMilestone(prefs, level);
    EXPECT_EQ(prefs.all(), (Store{{"postovao1", 1},
                                  {"postovao3", 1},
                                  {"postovao5", 1},
                                  {"postovao10", 1},
                                  {"postovao20", 1},
                                  {"postovao30", 1}}));
}

}  // namespace
}  // namespace results
