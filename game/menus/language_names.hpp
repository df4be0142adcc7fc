#pragma once
// The languages that the settings screen's language button steps through, and
// the name each language shows for itself on the button's label.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace menus {

struct LanguageName {
    std::string_view key;
    std::string_view name;  // as written in that language
};

// The button's cycle in order, then "local_sv", which has a name but is never
// stepped to (the device's language or the test key can store it).
inline constexpr std::array<LanguageName, 20> kLanguageNames{{
    {"local_en", "English"},
    {"local_fr", "Fran\u00e7ais"},
    {"local_es", "Espa\u00f1ol"},
    {"local_pt", "Portugu\u00eas"},
    {"local_de", "Deutsch"},
    {"local_it", "Italiano"},
    // The first letter is the Latin capital P, the rest Cyrillic.
    {"local_rs", "P\u0443\u0441\u0441\u043a\u0438\u0439"},
    {"local_da", "Dansk"},
    {"local_pl", "Polskie"},
    {"local_sr", "Srpski"},
    {"local_tr", "T\u00fcrk"},
    {"local_el", "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"},
    {"local_cr", "Hrvatski"},
    {"local_ar", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629"},
    {"local_ch", "\u6f22\u8a9e"},
    {"local_in", "Indonesia"},
    {"local_ko", "\ud55c\uad6d\uc5b4"},
    {"local_ml", "Melayu"},
    {"local_vm", "Vi\u1ec7t"},
    {"local_sv", "Slovensk\u00fd"},
}};
inline constexpr std::size_t kLanguageCycle = 19;  // the first entries above

// The label text for a stored language key: its own name, shaped for the
// Arabic one; nothing for a key the game does not know.
std::optional<std::string> languageLabel(std::string_view key);

// The key the language button moves to from `key`. A key outside the cycle
// counts as the first one, so it moves to the second.
std::string_view nextLanguage(std::string_view key);

}  // namespace menus
