#pragma once
// The colours of the four fact states, the same on the screen and in the
// report. Their lightness falls step by step (CIE L* about 94, 75, 59, 30),
// so a reader who cannot tell the hues apart, or a grey printout, still reads
// the order: the darker a cell, the better the fact is known.

#include <array>
#include <string_view>

#include "eng/math.hpp"

namespace progress {

struct StateColour {
    std::string_view hex;
    eng::Color color;
};

inline constexpr std::array<StateColour, 4> kStateColours{{
    {"#eeeeee", {0xee / 255.0f, 0xee / 255.0f, 0xee / 255.0f, 1}},  // not seen
    {"#f4a48c", {0xf4 / 255.0f, 0xa4 / 255.0f, 0x8c / 255.0f, 1}},  // learning
    {"#b8860b", {0xb8 / 255.0f, 0x86 / 255.0f, 0x0b / 255.0f, 1}},  // shaky
    {"#0f5132", {0x0f / 255.0f, 0x51 / 255.0f, 0x32 / 255.0f, 1}},  // known
}};

// The mark each state's cell carries besides its colour (a picture that is a
// tinted square with the mark cut out of it): none for a fact not seen yet,
// a round hole for one being learnt, a slash for a shaky one, a tick for a
// known one. Colour-blind eyes and grey printouts read the state from it.
inline constexpr std::array<std::string_view, 4> kStateMarks{"", "fact_mark_learning", "fact_mark_shaky",
                                                             "fact_mark_known"};

// Bars of right and wrong answers.
inline constexpr StateColour kRightColour{"#2e7d4f", {0x2e / 255.0f, 0x7d / 255.0f, 0x4f / 255.0f, 1}};
inline constexpr StateColour kWrongColour{"#e8743b", {0xe8 / 255.0f, 0x74 / 255.0f, 0x3b / 255.0f, 1}};
inline constexpr StateColour kSpeedColour{"#3b6ea8", {0x3b / 255.0f, 0x6e / 255.0f, 0xa8 / 255.0f, 1}};
// A practice session's mark under its day in the day chart.
inline constexpr StateColour kPracticeColour{"#6a3d9a", {0x6a / 255.0f, 0x3d / 255.0f, 0x9a / 255.0f, 1}};
inline constexpr float kPracticeMarkSide = 0.075f;
// The frame of the grid's chosen cell.
inline constexpr StateColour kChosenColour{"#1b1b1b", {0x1b / 255.0f, 0x1b / 255.0f, 0x1b / 255.0f, 1}};

}  // namespace progress
