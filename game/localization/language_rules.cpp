/*
 * Pure functions for choosing a language key and breaking text into lines, with no state between
 * calls. For a Serbo-Croatian device keyForSystemLanguage finds nothing, and the key comes from
 * passing the result of serbianOrCroatian to serboCroatianKey. Both wrap functions step through
 * the text with charLength, which returns at least 1, so their loops end even on malformed UTF-8.
 */
#include "localization/language_rules.hpp"

#include <algorithm>

namespace localization {
namespace {

// Byte length of the UTF-8 character that starts at s[i]; a stray or cut
// byte counts as one character of its own.
std::size_t charLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // Must precede the loop below, which would otherwise read past the end of a cut character.
    if (i + len > s.size()) return 1;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return len;
}

}  // namespace

bool isLanguageKey(std::string_view key) {
    const auto& keys = state::keys::languageKeys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<std::string_view> keyForSystemLanguage(std::string_view systemLanguage) {
    for (const auto& e : kSystemLanguageKeys)
        if (e.systemLanguage == systemLanguage) return e.key;
    return std::nullopt;
}

std::string_view serbianOrCroatian(std::string_view code) {
    // The match is case-sensitive: "hr-HR" gives Croatian, "HR" gives Serbian.
    return code.substr(0, 2) == "hr" ? "Croatian" : "Serbian";
}

std::string_view serboCroatianKey(std::string_view language) {
    return language == "Croatian" ? "local_cr" : "local_sr";
}

std::string musicLabel(std::string_view word, std::optional<int> music) {
    std::string out(word);
    if (music && *music != 0) out += " " + std::to_string(*music);
    return out;
}

std::string wrapAtSpaces(std::string_view text, int L) {
    std::string out;
    out.reserve(text.size());
    long limit = L;
    long index = 0;
    for (std::size_t i = 0; i < text.size(); ++index) {
        std::size_t len = charLength(text, i);
        // With L = 5, "aaaaa bbb ccc" keeps the space at index 5 and breaks at the one at index 9.
        // A word is never split, however long.
        if (index > limit && text[i] == ' ') {
            out += '\n';
            limit = index + L;
        } else {
            out.append(text, i, len);
        }
        i += len;
    }
    return out;
}

std::string wrapByCount(std::string_view text) {
    constexpr long kStep = 10;
    std::string out;
    out.reserve(text.size() + text.size() / kStep);
    long limit = kStep;
    long index = 0;
    for (std::size_t i = 0; i < text.size(); ++index) {
        std::size_t len = charLength(text, i);
        out.append(text, i, len);
        // The first line takes 12 characters (indices 0 to 11) and later ones 11, even in
        // mid-word; a text of exactly 12 ends with a line break.
        if (index > limit) {
            out += '\n';
            limit = index + kStep;
        }
        i += len;
    }
    return out;
}

}  // namespace localization
