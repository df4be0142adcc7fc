/*
 * Checks the level tables, and the functions that read them, against lists written out separately
 * here. configureLevel runs for levels 1 to 30 under all eight switch settings, with kListed
 * giving the base values and kOverrides the exceptions. Levels 26 to 30 carry only a marker in
 * those results; nivo25Plus chooses their range for each question, and kPerQuestion lists its
 * outcomes by drawn value. A deliberate change to a level therefore has to be made in these lists
 * as well.
 */
#include "quiz/level_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "eng/log.hpp"

namespace quiz {
namespace {

// Switch settings written as "SMD" with '-' for off, e.g. "S-D".
Enabled set(std::string_view s) { return {s[0] == 'S', s[1] == 'M', s[2] == 'D'}; }

// Inverse of set: it yields the same spelling the lists use, so the text can serve as a map key as
// well as a trace label.
std::string name(Enabled e) {
    return std::string(e.S ? "S" : "-") + (e.M ? "M" : "-") + (e.D ? "D" : "-");
}

std::vector<Enabled> allSettings() {
    std::vector<Enabled> out;
    // Bits 4, 2 and 1 stand for S, M and D, so 5 becomes S-D and 0 switches everything off.
    for (int bits = 0; bits < 8; ++bits) out.push_back({(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0});
    return out;
}

// Ranges are compared through this text, so a mismatch prints the operation and both bounds.
std::string show(OpRange r) {
    return std::to_string(r.op) + "[" + std::to_string(r.donja) + ".." + std::to_string(r.gornja) + "]";
}

struct ListedLevel {
    int level, potrebnotacnih;
    OpRange range;
    // Both thresholds are multiples of potrebnotacnih: 8 and 10 times for levels 1 to 10, 9 and 11
    // times for 11 to 20, 10 and 13 times for 21 to 30. Level 12 requires 14, which gives 14 * 9 =
    // 126 and 14 * 11 = 154.
    int SkorZa2, SkorZa3, background;
};

// The level list as it reads with all operations on, thresholds as listed.
const std::vector<ListedLevel> kListed = {
    {1, 10, plus(0, 11), 80, 100, 1},        {2, 11, plus(2, 11), 88, 110, 1},
    {3, 12, plus(2, 13), 96, 120, 1},        {4, 9, minus(0, 11), 72, 90, 1},
    {5, 13, plus(4, 13), 104, 130, 1},       {6, 10, minus(2, 11), 80, 100, 1},
    {7, 11, minus(2, 13), 88, 110, 1},       {8, 14, plus(2, 15), 112, 140, 2},
    {9, 12, minus(4, 15), 96, 120, 2},       {10, 15, plus(4, 15), 120, 150, 2},
    {11, 10, times(1, 12), 90, 110, 2},      {12, 14, plus(5, 17), 126, 154, 2},
    {13, 10, minus(5, 17), 90, 110, 2},      {14, 12, minus(5, 17), 108, 132, 2},
    {15, 11, times(1, 12), 99, 121, 2},      {16, 13, times(1, 12), 117, 143, 3},
    {17, 15, plus(5, 19), 135, 165, 3},      {18, 14, times(2, 12), 126, 154, 3},
    {19, 13, plus(5, 19), 117, 143, 3},      {20, 15, minus(5, 22), 135, 165, 3},
    {21, 10, divide(1, 12), 100, 130, 3},    {22, 17, plus(5, 22), 170, 221, 3},
    {23, 19, plus(5, 22), 190, 247, 4},      {24, 16, times(2, 12), 160, 208, 4},
    {25, 12, divide(2, 12), 120, 156, 4},    {26, 20, kBiraSePoPitanju, 200, 260, 4},
    {27, 18, kBiraSePoPitanju, 180, 234, 4}, {28, 17, kBiraSePoPitanju, 170, 221, 4},
    {29, 16, kBiraSePoPitanju, 160, 208, 4}, {30, 20, kBiraSePoPitanju, 200, 260, 4},
};

TEST(LevelTable, EveryLevelWithAllOperationsOnReadsAsListed) {
    // The loop checks only the rows it finds, so a dropped row would otherwise go unnoticed.
    ASSERT_EQ(kListed.size(), 30u);
    for (const ListedLevel& want : kListed) {
        SCOPED_TRACE("level " + std::to_string(want.level));
        const LevelSetup got = configureLevel(want.level, set("SMD"));
        EXPECT_EQ(got.nivo, want.level);
        EXPECT_EQ(got.potrebnotacnih, want.potrebnotacnih);
        EXPECT_EQ(show(got.range), show(want.range));
        // The thresholds come from the band rule; they must agree with the list.
        EXPECT_EQ(got.SkorZa2, want.SkorZa2);
        EXPECT_EQ(got.SkorZa3, want.SkorZa3);
        EXPECT_EQ(got.background, want.background);
    }
}

// One replacement range and the settings that lead to it. A level can have several rows: level 14
// becomes plus(6, 27) when only M remains of S and M, and plus(6, 22) when both are off.
struct Override {
    int level;
    // Rows of one level must not share a setting, since the later row would overwrite the earlier
    // one in the lookup map.
    std::vector<std::string_view> settings;
    OpRange becomes;
};

// Every setting under which a level 1..25 leaves its base operation, spelled out.
const std::vector<Override> kOverrides = {
    {4, {"---", "--D", "-M-", "-MD"}, plus(0, 15)},
    {6, {"---", "--D", "-M-", "-MD"}, plus(2, 15)},
    {7, {"---", "--D", "-M-", "-MD"}, plus(2, 15)},
    {9, {"---", "--D", "-M-", "-MD"}, plus(4, 15)},
    {11, {"S--", "S-D"}, minus(5, 22)},
    {11, {"---", "--D"}, plus(6, 22)},
    {13, {"-M-", "-MD"}, times(1, 12)},
    {13, {"---", "--D"}, plus(6, 22)},
    {14, {"-M-", "-MD"}, plus(6, 27)},
    {14, {"---", "--D"}, plus(6, 22)},
    {15, {"---", "--D", "S--", "S-D"}, plus(6, 22)},
    {16, {"S--", "S-D"}, minus(5, 22)},
    {16, {"---", "--D"}, plus(6, 22)},
    {18, {"---", "--D", "S--", "S-D"}, plus(6, 22)},
    {19, {"-M-", "-MD"}, plus(6, 27)},
    {20, {"-M-", "-MD"}, plus(6, 27)},
    {21, {"-M-", "SM-"}, times(6, 15)},
    {21, {"---", "S--"}, plus(10, 35)},
    {24, {"S--", "S-D"}, minus(6, 25)},
    {24, {"---", "--D"}, plus(8, 27)},
    {25, {"-M-", "SM-"}, times(6, 15)},
    {25, {"---", "S--"}, plus(10, 35)},
};

// Flattens kOverrides into a map keyed by level and setting, then tries all 240 combinations. One
// that is not in the map must keep its base range, so an adjustment that takes effect too widely
// fails just like one that is absent.
TEST(LevelTable, SwitchedOffOperationsChangeOnlyTheListedLevelsAndSettings) {
    std::map<std::pair<int, std::string>, OpRange> expected;
    for (const Override& o : kOverrides) {
        for (std::string_view s : o.settings) expected[{o.level, std::string(s)}] = o.becomes;
    }
    for (const ListedLevel& base : kListed) {
        for (Enabled e : allSettings()) {
            SCOPED_TRACE("level " + std::to_string(base.level) + " with " + name(e));
            const LevelSetup got = configureLevel(base.level, e);
            // Uses find rather than the index operator, which would insert an empty range and hide
            // that nothing was listed.
            auto it = expected.find({base.level, name(e)});
            EXPECT_EQ(show(got.range), show(it != expected.end() ? it->second : base.range));
            // The switches never touch the requirement, the stars or the picture.
            EXPECT_EQ(got.potrebnotacnih, base.potrebnotacnih);
            EXPECT_EQ(got.SkorZa2, base.SkorZa2);
            EXPECT_EQ(got.SkorZa3, base.SkorZa3);
            EXPECT_EQ(got.background, base.background);
        }
    }
}

// An adjustment row repeats the base range it replaces. If a level's base entry is edited and its
// adjustment rows are not, the two disagree here.
TEST(LevelTable, EachAdjustmentNamesTheBaseItReplaces) {
    for (const AdjustRow& row : kAdjustTable) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // Both bounds are fatal because level - 1 is used as an index into kBaseTable.
        ASSERT_GE(row.level, 1);
        ASSERT_LE(row.level, 25);
        EXPECT_EQ(show(row.base), show(kBaseTable[static_cast<std::size_t>(row.level - 1)].range));
    }
}

// Only the exact value 1 counts as on; 2, -1 and 11 are off like 0. The mixed case at the end
// proves the argument order S, M, D, which equal arguments cannot show.
TEST(LevelTable, OnlyAStoredOneSwitchesAnOperationOn) {
    const Enabled on = Enabled::fromStored(1, 1, 1);
    EXPECT_TRUE(on.S && on.M && on.D);
    for (int stored : {0, 2, -1, 11}) {
        const Enabled e = Enabled::fromStored(stored, stored, stored);
        EXPECT_FALSE(e.S || e.M || e.D) << stored;
    }
    EXPECT_EQ(name(Enabled::fromStored(1, 0, 1)), "S-D");
}

// Runs with everything on and everything off, so the fallback is compared with level 1 under the
// same switches. The setup also reports nivo as 1, not the number that was passed in.
TEST(LevelTable, LevelOutsideOneToThirtyIsPlayedAsLevelOne) {
    for (int nivo : {0, -3, 31, 1000}) {
        for (Enabled e : {set("SMD"), set("---")}) {
            SCOPED_TRACE("level " + std::to_string(nivo) + " with " + name(e));
            // Clears lines from the previous round, so the final check needs a line from this one.
            eng::takeLogLines();
            const LevelSetup got = configureLevel(nivo, e);
            const LevelSetup one = configureLevel(1, e);
            EXPECT_EQ(got.nivo, 1);
            EXPECT_EQ(got.potrebnotacnih, one.potrebnotacnih);
            EXPECT_EQ(got.SkorZa2, one.SkorZa2);
            EXPECT_EQ(got.SkorZa3, one.SkorZa3);
            EXPECT_EQ(show(got.range), show(one.range));
            // Level 31 gets picture 1 here although backgroundForLevel(31) is 0, so the level must
            // be replaced before the picture is looked up.
            EXPECT_EQ(got.background, 1);
            EXPECT_FALSE(eng::takeLogLines().empty());
        }
    }
}

// Tests both sides of each band edge: 7 and 8, 15 and 16, 22 and 23, 30 and 31. Levels below 1
// share the first picture, while those above 30 give 0.
TEST(LevelTable, BackgroundByLevelBand) {
    const std::vector<std::pair<int, int>> cases = {
        {-5, 1}, {0, 1}, {1, 1}, {7, 1}, {8, 2}, {15, 2}, {16, 3},
        {22, 3}, {23, 4}, {30, 4}, {31, 0}, {99, 0},
    };
    for (auto [nivo, picture] : cases) EXPECT_EQ(backgroundForLevel(nivo), picture) << nivo;
}

// ---- Levels 26 to 30 ------------------------------------------------------

constexpr int kNoDraw = -1;

// Describes one random choice: value drawFrom + i must yield byValue[i]. The size of byValue also
// fixes the exclusive upper end of the draw, so four ranges starting at 1 mean a draw from 1 up to
// but not including 5.
struct PerQuestion {
    int level;
    std::vector<std::string_view> settings;
    int drawFrom;                  // first value of the drawn set, or kNoDraw
    std::vector<OpRange> byValue;  // result for drawFrom, drawFrom + 1, ...
};

// Ranges that recur in the rows below. Similar ones are written out there, such as plus(5, 27) at
// levels 27 and 28, which is not P35.
const OpRange P35 = plus(10, 35), P50 = plus(10, 50), M27 = minus(5, 27), X13 = times(6, 13),
              D13 = divide(6, 13);

// The order inside byValue is part of the expectation. At level 30 with only D on, 0 gives
// division and 1 gives addition, while with only M on, 0 gives addition and 1 gives
// multiplication. Settings share a row only if they also share the first drawn value.
const std::vector<PerQuestion> kPerQuestion = {
    {26, {"---", "--D", "-M-", "-MD"}, kNoDraw, {plus(6, 25)}},
    {26, {"S--", "S-D", "SM-", "SMD"}, 1, {plus(6, 25), minus(6, 25)}},
    {27, {"-M-", "-MD", "SM-", "SMD"}, 0, {P35, X13}},
    {27, {"S--", "S-D"}, 1, {plus(5, 27), M27}},
    {27, {"---", "--D"}, kNoDraw, {P35}},
    {28, {"---"}, kNoDraw, {plus(5, 27)}},
    {28, {"S--"}, 1, {plus(5, 27), M27}},
    {28, {"--D", "S-D"}, 0, {P35, D13}},
    {28, {"-M-", "SM-"}, 0, {P35, X13}},
    {28, {"-MD", "SMD"}, 0, {X13, D13}},
    {29, {"---"}, kNoDraw, {P50}},
    {29, {"--D"}, 0, {D13, P50}},
    {29, {"-M-"}, 0, {P50, X13}},
    {29, {"-MD"}, 0, {X13, D13}},
    {29, {"S--"}, 0, {P50, M27}},
    {29, {"S-D", "SMD"}, 0, {D13, M27}},
    {29, {"SM-"}, 0, {X13, M27}},
    {30, {"---"}, kNoDraw, {P50}},
    {30, {"--D"}, 0, {D13, P50}},
    {30, {"-M-"}, 0, {P50, X13}},
    {30, {"-MD"}, 0, {X13, D13, P50}},
    {30, {"S--"}, 0, {P50, M27}},
    {30, {"S-D"}, 0, {M27, D13, P50}},
    {30, {"SM-"}, 0, {X13, M27, P50}},
    {30, {"SMD"}, 1, {X13, P50, M27, D13}},
};

TEST(Nivo25Plus, EachSettingDrawsItsValueSetOnceAndMapsEveryValue) {
    std::map<std::pair<int, std::string>, int> seen;
    for (const PerQuestion& c : kPerQuestion) {
        for (std::string_view s : c.settings) {
            // Counts once per row and setting, not once per drawn value, so the coverage check at
            // the end can expect exactly 1.
            ++seen[{c.level, std::string(s)}];
            for (std::size_t i = 0; i < c.byValue.size(); ++i) {
                SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::string(s) +
                             ", value #" + std::to_string(i));
                eng::Random rng(7);
                // Forces one particular outcome. Without a choice nothing is queued, and the call
                // record must then stay empty.
                if (c.drawFrom != kNoDraw) rng.queue(c.drawFrom + static_cast<int>(i));
                EXPECT_EQ(show(nivo25Plus(c.level, set(s), rng)), show(c.byValue[i]));
                const std::vector<eng::RandomCall> calls = rng.takeCalls();
                if (c.drawFrom == kNoDraw) {
                    EXPECT_TRUE(calls.empty());
                } else {
                    ASSERT_EQ(calls.size(), 1u);
                    EXPECT_EQ(calls[0].min, c.drawFrom);
                    // The upper end is exclusive, so this proves that the draw can reach each
                    // listed range and nothing beyond.
                    EXPECT_EQ(calls[0].max, c.drawFrom + static_cast<int>(c.byValue.size()));
                }
            }
        }
    }
    // The cases above leave no level and setting untested.
    for (int level = 26; level <= 30; ++level) {
        // A setting missing from the table reads as 0 and one listed twice as 2, so both fail. The
        // extra parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        for (Enabled e : allSettings()) EXPECT_EQ((seen[{level, name(e)}]), 1) << level << name(e);
    }
}

// The test before this one forces the drawn values; here the generator draws freely. Each
// operation should come up about 10,000 times, give or take 1,000.
TEST(Nivo25Plus, LevelThirtyWithEverythingOnAsksEachOperationAboutAQuarter) {
    eng::Random rng(20240611);
    constexpr int kQuestions = 40000;
    std::map<int, int> count;
    for (int i = 0; i < kQuestions; ++i) {
        const OpRange r = nivo25Plus(30, set("SMD"), rng);
        ++count[r.op];
        // Anything other than the first three operations is held to the division range, so an
        // unexpected operation fails the comparison.
        const OpRange want = r.op == kSabiranje ? P50 : r.op == kOduzimanje ? M27 : r.op == kMnozenje ? X13 : D13;
        ASSERT_EQ(show(r), show(want));
    }
    // An operation that never came up has no entry, and the loop below would skip it silently.
    ASSERT_EQ(count.size(), 4u);
    // 2.5 % of the draws is over ten standard deviations; the seed is fixed.
    for (auto [op, n] : count) {
        EXPECT_NEAR(n, kQuestions / 4, kQuestions / 40) << "operation " << op;
    }
}

// The result must equal what configureLevel gives, switch adjustments included: with only M on,
// level 20 is an addition and level 25 a multiplication. Levels 0 and 31 end up with the range of
// level 1.
TEST(Nivo25Plus, OtherLevelsKeepTheirOwnOperationWithoutADraw) {
    for (int nivo : {1, 20, 25, 31, 0}) {
        SCOPED_TRACE("level " + std::to_string(nivo));
        eng::Random rng(1);
        eng::takeLogLines();
        EXPECT_EQ(show(nivo25Plus(nivo, set("-M-"), rng)), show(configureLevel(nivo, set("-M-")).range));
        // An extra draw would shift later random numbers, so a level with a fixed operation must
        // leave the generator untouched.
        EXPECT_TRUE(rng.calls().empty());
        EXPECT_FALSE(eng::takeLogLines().empty());
    }
}

}  // namespace
}  // namespace quiz
