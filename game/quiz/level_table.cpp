/*
 * Turns a level number and the operation switches into what a battle needs: operation, number
 * range, right answers to win, star scores and background. configureLevel starts from the base row
 * and lets an adjustment replace its range; nivo25Plus draws a new operation and range for the
 * free levels. The checks at the top run at compile time, and the look-ups lean on them when they
 * index a table or take the first match.
 */
#include "quiz/level_table.hpp"

#include <algorithm>
#include <string>

#include "eng/log.hpp"

namespace quiz {
namespace {

constexpr bool levelsRunInOrder() {
    for (std::size_t i = 0; i < kBaseTable.size(); ++i) {
        if (kBaseTable[i].level != static_cast<int>(i) + 1) return false;
    }
    return true;
}
// configureLevel reads row nivo - 1, so a row out of place would give a level another level's
// settings.
static_assert(levelsRunInOrder(), "the base table lists levels 1 to 30 in order");

// Unpacks 0 to 7 into the three switches, highest bit first: 5 turns on the first and third.
constexpr Enabled combination(int bits) { return {(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0}; }

// Every level 26..30 has exactly one row for each setting of the switches.
constexpr bool nivo25PlusTableIsComplete() {
    for (int level = kPrviSlobodniNivo; level <= kPoslednjiNivo; ++level) {
        for (int bits = 0; bits < 8; ++bits) {
            int matching = 0;
            for (const Nivo25Row& row : kNivo25PlusTable) {
                if (row.level == level && row.when.matches(combination(bits))) ++matching;
            }
            if (matching != 1) return false;
        }
    }
    return true;
}
// No match would leave a setting without a choice, and two would make the result depend on row
// order.
static_assert(nivo25PlusTableIsComplete(), "one choice per level 26..30 and setting");

// At most one adjustment applies to a level under any setting.
constexpr bool adjustmentsDoNotOverlap() {
    for (int level = kPrviNivo; level <= kPoslednjiNivo; ++level) {
        for (int bits = 0; bits < 8; ++bits) {
            int matching = 0;
            for (const AdjustRow& row : kAdjustTable) {
                if (row.level == level && row.when.matches(combination(bits))) ++matching;
            }
            if (matching > 1) return false;
        }
    }
    return true;
}
// No match is fine here: the base range then stands.
static_assert(adjustmentsDoNotOverlap(), "at most one adjustment per level and setting");

// doNivoa is the last level of the band, and the bands must ascend because the first fit wins:
// level 7 gets picture 1, level 8 picture 2.
struct BackgroundBand {
    int doNivoa;
    int picture;
};
// Level 7 or less, so also 0 and below, shows the first picture.
constexpr std::array<BackgroundBand, 4> kBackgrounds{{{7, 1}, {15, 2}, {22, 3}, {30, 4}}};

constexpr bool inRange(int nivo) { return nivo >= kPrviNivo && nivo <= kPoslednjiNivo; }

const StarBand& bandFor(int nivo) {
    for (const StarBand& band : kStarBands) {
        if (nivo <= band.doNivoa) return band;
    }
    // Past the last bound the last band still applies, so the reference is valid for any number.
    return kStarBands.back();
}

}  // namespace

int backgroundForLevel(int nivo) {
    for (const BackgroundBand& band : kBackgrounds) {
        if (nivo <= band.doNivoa) return band.picture;
    }
    return 0;
}

LevelSetup configureLevel(int nivo, Enabled e) {
    if (!inRange(nivo)) {
        eng::logLine("Generate: level " + std::to_string(nivo) + " is outside 1..30, playing level 1");
        nivo = kPrviNivo;
    }
    const BaseRow& row = kBaseTable[static_cast<std::size_t>(nivo - 1)];
    const StarBand& band = bandFor(nivo);

    // The star scores grow with the length of the level: 10 points per answer over 12 answers
    // would ask for 120.
    LevelSetup setup{nivo,
                     row.potrebnotacnih,
                     band.za2 * row.potrebnotacnih,
                     band.za3 * row.potrebnotacnih,
                     row.range,
                     backgroundForLevel(nivo)};
    for (const AdjustRow& adjust : kAdjustTable) {
        if (adjust.level == nivo && adjust.when.matches(e)) {
            // Replaces the operation and bounds alone; the answers needed, star scores and
            // background stay those of the level.
            setup.range = adjust.result;
            break;
        }
    }
    return setup;
}

OpRange nivo25Plus(int nivo, Enabled e, eng::Random& rng) {
    if (nivo < kPrviSlobodniNivo || nivo > kPoslednjiNivo) {
        eng::logLine("Generate: Nivo25Plus asked for level " + std::to_string(nivo) +
                     ", keeping that level's own operation");
        return configureLevel(nivo, e).range;
    }
    for (const Nivo25Row& row : kNivo25PlusTable) {
        if (row.level != nivo || !row.when.matches(e)) continue;
        const Choice& choice = row.choice;
        // A single choice uses up no random number, which matters to a fixed sequence of draws.
        if (choice.drawMin == choice.drawMax) return choice.byValue[0];
        const int value = rng.range(choice.drawMin, choice.drawMax + 1);
        // Only a queued test draw can lie outside the set; take the nearest value.
        const int index = std::clamp(value, choice.drawMin, choice.drawMax) - choice.drawMin;
        // byValue is indexed from drawMin: in a draw from 1 to 3, the value 2 takes entry 1.
        return choice.byValue[static_cast<std::size_t>(index)];
    }
    // Unreachable: the table is checked complete when it is compiled.
    return plus(10, 35);
}

}  // namespace quiz
