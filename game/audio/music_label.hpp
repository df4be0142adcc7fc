#pragma once
// The music switch's label as both scenes' audio writes it: the stored music
// word followed by the switch's suffix. In Arabic the label is shaped for
// right-to-left display the way the text loaders shape every text, so its
// letters join and its digit is an Arabic-Indic digit.

#include <string>
#include <string_view>

#include "eng/prefs.hpp"

namespace audio {

// `fallback` is the word before any text table was loaded.
std::string musicLabelText(const eng::Prefs& prefs, std::string_view fallback, std::string_view suffix);

}  // namespace audio
