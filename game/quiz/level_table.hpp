#pragma once
// The level rules of the quiz as data: what each of the 30 levels asks, how the
// level changes when the player has switched operations off, and how levels 26
// to 30 choose their operation before every question. Pure functions; the
// behaviour `Generate` copies the results into its fields.

#include <array>

#include "eng/random.hpp"

namespace quiz {

// Operation codes as stored in `koefzaoperaciju1`.
inline constexpr int kSabiranje = 1;  // addition
inline constexpr int kOduzimanje = 2; // subtraction
inline constexpr int kMnozenje = 3;   // multiplication
inline constexpr int kDeljenje = 4;   // division

inline constexpr int kPrviNivo = 1;
inline constexpr int kPoslednjiNivo = 30;
// From this level on the operation is chosen anew before every question.
inline constexpr int kPrviSlobodniNivo = 26;

// Which optional operations the player has on. Addition is always on.
struct Enabled {
    bool S;  // subtraction ("oduzimanje")
    bool M;  // multiplication ("mnozenje")
    bool D;  // division ("deljenje")

    // An operation counts as on only when its stored integer is exactly 1;
    // a missing key reads as 0 and anything else is off too.
    static constexpr Enabled fromStored(int oduzimanje, int mnozenje, int deljenje) {
        return {oduzimanje == 1, mnozenje == 1, deljenje == 1};
    }
};

// An operation with its inclusive operand bounds.
struct OpRange {
    int op;
    int donja;
    int gornja;
    friend constexpr bool operator==(const OpRange&, const OpRange&) = default;
};

constexpr OpRange plus(int donja, int gornja) { return {kSabiranje, donja, gornja}; }
constexpr OpRange minus(int donja, int gornja) { return {kOduzimanje, donja, gornja}; }
constexpr OpRange times(int donja, int gornja) { return {kMnozenje, donja, gornja}; }
constexpr OpRange divide(int donja, int gornja) { return {kDeljenje, donja, gornja}; }
// Levels 26 to 30 have no fixed operation; `nivo25Plus` fills it in.
inline constexpr OpRange kBiraSePoPitanju{0, 0, 0};

struct LevelSetup {
    int nivo;  // the level this setup is for (1 for a level outside 1..30)
    int potrebnotacnih;
    int SkorZa2;
    int SkorZa3;
    OpRange range;   // kBiraSePoPitanju for levels 26 to 30
    int background;  // 1..4 = poztekstura1..4, 0 = leave the picture unchanged
};

// ---- Base table: every level with all three operations on ------------------

struct BaseRow {
    int level;
    int potrebnotacnih;
    OpRange range;
};

inline constexpr std::array<BaseRow, 30> kBaseTable{{
    {1, 10, plus(0, 11)},
    {2, 11, plus(2, 11)},
    {3, 12, plus(2, 13)},
    {4, 9, minus(0, 11)},
    {5, 13, plus(4, 13)},
    {6, 10, minus(2, 11)},
    {7, 11, minus(2, 13)},
    {8, 14, plus(2, 15)},
    {9, 12, minus(4, 15)},
    {10, 15, plus(4, 15)},
    {11, 10, times(1, 12)},
    {12, 14, plus(5, 17)},
    {13, 10, minus(5, 17)},
    {14, 12, minus(5, 17)},
    {15, 11, times(1, 12)},
    {16, 13, times(1, 12)},
    {17, 15, plus(5, 19)},
    {18, 14, times(2, 12)},
    {19, 13, plus(5, 19)},
    {20, 15, minus(5, 22)},
    {21, 10, divide(1, 12)},
    {22, 17, plus(5, 22)},
    {23, 19, plus(5, 22)},
    {24, 16, times(2, 12)},
    {25, 12, divide(2, 12)},
    {26, 20, kBiraSePoPitanju},
    {27, 18, kBiraSePoPitanju},
    {28, 17, kBiraSePoPitanju},
    {29, 16, kBiraSePoPitanju},
    {30, 20, kBiraSePoPitanju},
}};

// Star thresholds by level band, r = potrebnotacnih: SkorZa2 = a*r, SkorZa3 = b*r.
struct StarBand {
    int doNivoa;  // last level of the band
    int za2;
    int za3;
};

inline constexpr std::array<StarBand, 3> kStarBands{{
    {10, 8, 10},
    {20, 9, 11},
    {30, 10, 13},
}};

// ---- Conditions on the switches -----------------------------------------

enum class Need : unsigned char { Any, Off, On };

struct When {
    Need S;
    Need M;
    Need D;
    constexpr bool matches(Enabled e) const {
        return fits(S, e.S) && fits(M, e.M) && fits(D, e.D);
    }

private:
    static constexpr bool fits(Need n, bool on) {
        return n == Need::Any || (n == Need::On) == on;
    }
};

// ---- Levels 1 to 25 with operations switched off ------------------------
// A row applies only under its condition; otherwise the level keeps its base
// values, even when that means asking an operation that is switched off
// (level 20 with subtraction and multiplication off).

struct AdjustRow {
    int level;
    OpRange base;  // the base value it replaces, kept for reading against the base table
    When when;
    OpRange result;
};

namespace need {
inline constexpr Need any = Need::Any;
inline constexpr Need off = Need::Off;
inline constexpr Need on = Need::On;
}  // namespace need

inline constexpr std::array<AdjustRow, 22> kAdjustTable = [] {
    using namespace need;
    //  level  base           S    M    D     becomes
    return std::array<AdjustRow, 22>{{
        {4, minus(0, 11), {off, any, any}, plus(0, 15)},
        {6, minus(2, 11), {off, any, any}, plus(2, 15)},
        {7, minus(2, 13), {off, any, any}, plus(2, 15)},
        {9, minus(4, 15), {off, any, any}, plus(4, 15)},
        {11, times(1, 12), {on, off, any}, minus(5, 22)},
        {11, times(1, 12), {off, off, any}, plus(6, 22)},
        {13, minus(5, 17), {off, on, any}, times(1, 12)},
        {13, minus(5, 17), {off, off, any}, plus(6, 22)},
        {14, minus(5, 17), {off, on, any}, plus(6, 27)},
        {14, minus(5, 17), {off, off, any}, plus(6, 22)},
        {15, times(1, 12), {any, off, any}, plus(6, 22)},
        {16, times(1, 12), {on, off, any}, minus(5, 22)},
        {16, times(1, 12), {off, off, any}, plus(6, 22)},
        {18, times(2, 12), {any, off, any}, plus(6, 22)},
        {19, plus(5, 19), {off, on, any}, plus(6, 27)},
        {20, minus(5, 22), {off, on, any}, plus(6, 27)},
        {21, divide(1, 12), {any, on, off}, times(6, 15)},
        {21, divide(1, 12), {any, off, off}, plus(10, 35)},
        {24, times(2, 12), {on, off, any}, minus(6, 25)},
        {24, times(2, 12), {off, off, any}, plus(8, 27)},
        {25, divide(2, 12), {any, on, off}, times(6, 15)},
        {25, divide(2, 12), {any, off, off}, plus(10, 35)},
    }};
}();

// ---- Levels 26 to 30: the operation of each question ---------------------
// A choice is either fixed (a one-value set, no draw) or one uniform draw from
// [drawMin, drawMax]; the drawn value v picks byValue[v - drawMin].

struct Choice {
    int drawMin;
    int drawMax;
    std::array<OpRange, 4> byValue;
};

constexpr Choice fixed(OpRange r) { return {0, 0, {r, r, r, r}}; }
constexpr Choice draw01(OpRange v0, OpRange v1) { return {0, 1, {v0, v1, v1, v1}}; }
constexpr Choice draw012(OpRange v0, OpRange v1, OpRange v2) { return {0, 2, {v0, v1, v2, v2}}; }
// The drawn value 1 or 2 is itself the operation code.
constexpr Choice drawOp12(int donja, int gornja) {
    return {1, 2, {plus(donja, gornja), minus(donja, gornja), minus(donja, gornja), minus(donja, gornja)}};
}
constexpr Choice draw1to4(OpRange v1, OpRange v2, OpRange v3, OpRange v4) {
    return {1, 4, {v1, v2, v3, v4}};
}

struct Nivo25Row {
    int level;
    When when;
    Choice choice;
};

// The first row of the level whose condition matches applies; each level's
// rows cover every combination of the three switches.
inline constexpr std::array<Nivo25Row, 25> kNivo25PlusTable = [] {
    using namespace need;
    constexpr OpRange plus10_35 = plus(10, 35), plus10_50 = plus(10, 50);
    constexpr OpRange minus5_27 = minus(5, 27), times6_13 = times(6, 13), div6_13 = divide(6, 13);
    //       level  S    M    D
    return std::array<Nivo25Row, 25>{{
        {26, {off, any, any}, fixed(plus(6, 25))},
        {26, {on, any, any}, drawOp12(6, 25)},

        {27, {any, on, any}, draw01(plus10_35, times6_13)},
        {27, {on, off, any}, drawOp12(5, 27)},
        {27, {off, off, any}, fixed(plus10_35)},

        {28, {off, off, off}, fixed(plus(5, 27))},
        {28, {on, off, off}, drawOp12(5, 27)},
        {28, {any, off, on}, draw01(plus10_35, div6_13)},
        {28, {any, on, off}, draw01(plus10_35, times6_13)},
        {28, {any, on, on}, draw01(times6_13, div6_13)},

        {29, {off, off, off}, fixed(plus10_50)},
        {29, {off, off, on}, draw01(div6_13, plus10_50)},
        {29, {off, on, off}, draw01(plus10_50, times6_13)},
        {29, {off, on, on}, draw01(times6_13, div6_13)},
        {29, {on, off, off}, draw01(plus10_50, minus5_27)},
        {29, {on, any, on}, draw01(div6_13, minus5_27)},
        {29, {on, on, off}, draw01(times6_13, minus5_27)},

        {30, {off, off, off}, fixed(plus10_50)},
        {30, {off, off, on}, draw01(div6_13, plus10_50)},
        {30, {off, on, off}, draw01(plus10_50, times6_13)},
        {30, {off, on, on}, draw012(times6_13, div6_13, plus10_50)},
        {30, {on, off, off}, draw01(plus10_50, minus5_27)},
        {30, {on, off, on}, draw012(minus5_27, div6_13, plus10_50)},
        {30, {on, on, off}, draw012(times6_13, minus5_27, plus10_50)},
        {30, {on, on, on}, draw1to4(times6_13, plus10_50, minus5_27, div6_13)},
    }};
}();

// ---- Functions ------------------------------------------------------------

// The background picture by level: 7 or less (so also 0 and below) -> 1,
// 8..15 -> 2, 16..22 -> 3, 23..30 -> 4, above 30 -> 0 (leave it unchanged).
int backgroundForLevel(int nivo);

// Base values, then the adjustments for switched-off operations. A level
// outside 1..30 is logged and played as level 1, the default level.
LevelSetup configureLevel(int nivo, Enabled e);

// The operation and bounds of the next question of levels 26 to 30: at most
// one draw. For any other level it makes no draw, logs, and returns that
// level's own configured range.
OpRange nivo25Plus(int nivo, Enabled e, eng::Random& rng);

}  // namespace quiz
