#pragma once
// The rules of the language choice and of the text layout that need no scene:
// which language a device language leads to, Serbian or Croatian by the locale
// code, the music label, and the two ways of breaking a long text into lines.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "state/keys.hpp"

namespace localization {

// Whether `key` is one of the 20 language keys (the only names of text tables
// that are ever looked up).
bool isLanguageKey(std::string_view key);

// The system language that stands for Serbian, Croatian and Bosnian devices.
inline constexpr std::string_view kSerboCroatian = "SerboCroatian";

// The language key a device's system language leads to on the first start;
// nothing for a language without one. Serbo-Croatian is decided by the locale
// (serboCroatianKey), so it is not in this table.
struct SystemLanguageEntry {
    std::string_view systemLanguage;
    std::string_view key;
};
inline constexpr std::array<SystemLanguageEntry, 17> kSystemLanguageKeys{{
    {"English", "local_en"},    {"Arabic", "local_ar"},     {"Chinese", "local_ch"},
    {"Danish", "local_da"},     {"German", "local_de"},     {"Greek", "local_el"},
    {"Spanish", "local_es"},    {"French", "local_fr"},     {"Indonesian", "local_in"},
    {"Italian", "local_it"},    {"Korean", "local_ko"},     {"Polish", "local_pl"},
    {"Portuguese", "local_pt"}, {"Russian", "local_rs"},    {"Swedish", "local_sv"},
    {"Turkish", "local_tr"},    {"Vietnamese", "local_vm"},
}};
std::optional<std::string_view> keyForSystemLanguage(std::string_view systemLanguage);

// "Serbian" or "Croatian" by a locale language code: "hr" (judged by the first
// two characters) is Croatian, anything else, no code included, is Serbian.
std::string_view serbianOrCroatian(std::string_view code);
// "Croatian" leads to "local_cr", anything else to "local_sr".
std::string_view serboCroatianKey(std::string_view serbianOrCroatian);

// The language list that the developer's test key W steps through.
inline constexpr const auto& kTestKeyLanguages = state::keys::languageKeys;

// The music label: the word alone, or followed by a space and the stored track
// number when "music" is stored and not 0.
std::string musicLabel(std::string_view word, std::optional<int> music);

// Line breaks at spaces: with the limit starting at L, a space at character
// index i becomes a line break when i > limit, and the limit then moves to
// i + L. Characters are Unicode code points, not bytes.
std::string wrapAtSpaces(std::string_view text, int L);
// Line breaks by count: after the character at index i when i > limit (first
// limit 10), the limit then moving to i + 10.
std::string wrapByCount(std::string_view text);

}  // namespace localization
