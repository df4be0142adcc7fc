/*
 * Looks keys up in kLanguageNames, languageLabel over the whole table and nextLanguage over the
 * cycle's entries only.
 */
#include "menus/language_names.hpp"

#include "arabic_shaper.hpp"

namespace menus {

std::optional<std::string> languageLabel(std::string_view key) {
    for (const LanguageName& l : kLanguageNames) {
        if (l.key != key) continue;
        if (key == "local_ar") return eng::shapeArabic(l.name);
        return std::string(l.name);
    }
    return std::nullopt;
}

std::string_view nextLanguage(std::string_view key) {
    std::size_t step = 0;
    for (std::size_t i = 0; i < kLanguageCycle; ++i)
        if (kLanguageNames[i].key == key) step = i;
    // The remainder closes the cycle: "local_vm" at index 18 gives (18 + 1) % 19 = 0, "local_en".
    return kLanguageNames[(step + 1) % kLanguageCycle].key;
}

}  // namespace menus
