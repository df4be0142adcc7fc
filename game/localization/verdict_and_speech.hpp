#pragma once
// The texts of a table that no loader slot shows, appended after the 26 that
// the loaders place so that those keep their positions: the read-aloud
// switch's label and the note shown where nothing can be spoken, the board's
// verdict words, the verdict as it is spoken, and the sentence of each
// operation, read with its three answers.
//
// A sentence names its numbers {a} and {b} (the board's two numbers) and
// {1} {2} {3} (the answers on the buttons, in order); it is never built from
// the board's symbols, which speech voices drop or read in another language.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "eng/engine.hpp"

namespace localization {

inline constexpr std::size_t kGlasnoLabel = 26;
inline constexpr std::size_t kGlasnoUnavailable = 27;
inline constexpr std::size_t kShownRight = 28;
inline constexpr std::size_t kShownNotYet = 29;
inline constexpr std::size_t kSaidRight = 30;
inline constexpr std::size_t kSaidNotYet = 31;
// The sentence of operation code op (1 addition .. 4 division) is at
// kFirstSentence + op - 1.
inline constexpr std::size_t kFirstSentence = 32;
inline constexpr std::size_t kPositionsWithSpeech = kFirstSentence + 4;

struct VerdictAndSpeech {
    std::string language;  // the language key whose table these came from
    std::string glasnoLabel;
    std::string glasnoUnavailable;
    // What the board shows after an answer; the Serbian table's words until a
    // table says otherwise.
    std::string shownRight = "Tacno";
    std::string shownNotYet = "NEZNALICEEEE!!!";
    std::string saidRight;
    std::string saidNotYet;
    std::array<std::string, 4> sentences;  // by operation code - 1
};

// The texts of the language's table, unshaped. A language that is no
// language key reads English's table; a position the table lacks keeps
// English's text, and a missing or malformed table leaves the defaults. Each
// such fault is one log line.
VerdictAndSpeech loadVerdictAndSpeech(const eng::Resources& resources, std::string_view languageKey);

}  // namespace localization
