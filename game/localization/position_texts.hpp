#pragma once
// One way to read a text table by position for the screens that keep their
// texts in a table of their own per language (the grown-up's corner, the
// children's pages) and for the texts past the game's loader slots (the
// verdict and the read-aloud sentences): English first, then the language's
// own table over it, so a position the language lacks or leaves empty shows
// in English. Each text keeps the plural forms its entry gives (see
// counted_text.hpp). A language that is not one of the 20 language keys is
// never looked up (one log line; English shows). A missing or malformed
// table, one with fewer positions than asked for, and each empty position of
// a language's own table are logged, naming the loader.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/resources.hpp"
#include "localization/counted_text.hpp"

namespace localization {

inline constexpr std::string_view kEnglishKey = "local_en";

// Every text of the table at `path` ("progress/local_de"), by position, with
// the plural forms it gives in the language of `languageKey`; nothing, with
// a log line that `loader` begins, when the table is missing or malformed.
std::optional<std::vector<CountedText>> readTextTable(const eng::Resources& resources, const std::string& path,
                                                      std::string_view loader, std::string_view languageKey);

// Which positions to read and where from: `folder` + "/" + the language key,
// positions `first` to `first + count - 1`; `loader` names the reader in the
// log ("Progress texts").
struct PositionTable {
    std::string_view loader;
    std::string_view folder;
    std::size_t first = 0;
    std::size_t count = 0;
};

struct PositionTexts {
    std::string language;            // the language key shown (English for an unknown key)
    std::vector<CountedText> texts;  // `count` texts; empty where no table had one
};

PositionTexts loadPositionTexts(const eng::Resources& resources, const PositionTable& table,
                                std::string_view languageKey);

// A screen's own table, every position from the first, into its texts: a
// `Texts` with a `language`, a fixed array `texts` of each entry's "other"
// form and an array `counted` of the entries with all their forms.
template <class Texts>
Texts loadScreenTexts(const eng::Resources& resources, std::string_view loader, std::string_view folder,
                      std::string_view languageKey) {
    Texts t;
    const PositionTexts read = loadPositionTexts(resources, {loader, folder, 0, t.texts.size()}, languageKey);
    t.language = read.language;
    std::copy(read.texts.begin(), read.texts.end(), t.counted.begin());
    for (std::size_t i = 0; i < t.texts.size(); ++i) t.texts[i] = t.counted[i].other();
    return t;
}

}  // namespace localization
