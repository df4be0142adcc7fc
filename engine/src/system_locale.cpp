/*
 * Turns a locale name such as "de_DE.UTF-8" into a language name and a lower-case code, here
 * "German" and "de", and stores both on the Device. applySystemLocale asks for the environment's
 * locale, the environment step picks one variable, and systemLocaleFromName cuts out its language
 * part and looks it up in kLanguages. A name that gives no language ends as a default-constructed
 * SystemLocale, so callers get a value on every path.
 */
#include "eng/system_locale.hpp"

#include <array>
#include <cstdlib>
#include <utility>

#include "eng/engine.hpp"
#include "eng/log.hpp"

namespace eng {
namespace {

// Language code -> system language name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 43> kLanguages{{
    {"en", "English"},     {"ar", "Arabic"},      {"zh", "Chinese"},     {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"da", "Danish"},  {"de", "German"},
    {"el", "Greek"},       {"es", "Spanish"},     {"fr", "French"},      {"id", "Indonesian"},
    {"in", "Indonesian"},  {"it", "Italian"},     {"ko", "Korean"},      {"pl", "Polish"},
    {"pt", "Portuguese"},  {"ru", "Russian"},     {"sv", "Swedish"},     {"tr", "Turkish"},
    {"vi", "Vietnamese"},  {"ja", "Japanese"},    {"nl", "Dutch"},       {"fi", "Finnish"},
    {"nb", "Norwegian"},   {"nn", "Norwegian"},   {"no", "Norwegian"},   {"cs", "Czech"},
    {"hu", "Hungarian"},   {"uk", "Ukrainian"},   {"he", "Hebrew"},      {"iw", "Hebrew"},
    {"th", "Thai"},        {"ro", "Romanian"},    {"bg", "Bulgarian"},   {"sk", "Slovak"},
    {"sl", "Slovenian"},   {"ca", "Catalan"},     {"is", "Icelandic"},   {"lt", "Lithuanian"},
    {"lv", "Latvian"},     {"et", "Estonian"},    {"af", "Afrikaans"},
}};

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

SystemLocale systemLocaleFromName(std::string_view name) {
    SystemLocale out;
    // These names mean no particular language. "C.UTF-8" is caught by the prefix test; without
    // this line they would reach the letter test and be logged as not understood.
    if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return out;
    // With no separator find_first_of gives npos and the whole name is kept. "sr_RS@latin" gives
    // "sr", while "en-US" keeps its hyphen and fails the letter test.
    std::string_view lang = name.substr(0, name.find_first_of("_.@"));
    bool letters = lang.size() >= 2 && lang.size() <= 3;
    for (char c : lang) letters = letters && isAsciiLetter(c);
    if (!letters) {
        logLine("Device locale \"" + std::string(name) + "\" not understood; using English");
        return out;
    }
    std::string code;
    for (char c : lang) code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // A well-formed code that is not in the table is still a success: "cy_GB" gives "Unknown" with
    // the code "cy", and nothing is logged.
    out.systemLanguage = "Unknown";
    for (auto& [c, language] : kLanguages)
        if (c == code) out.systemLanguage = std::string(language);
    out.localeCode = std::move(code);
    return out;
}

SystemLocale systemLocaleFromEnvironment(const EnvLookup& lookup) {
    // This is the POSIX order of precedence. The first non-empty value decides even if it names no
    // language: LC_ALL=C hides LANG=de_DE.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = lookup ? lookup(var) : std::getenv(var);
        if (v && *v) return systemLocaleFromName(v);
    }
    return {};
}

void applySystemLocale(Device& device, const EnvLookup& lookup) {
    SystemLocale l = systemLocaleFromEnvironment(lookup);
    device.systemLanguage = std::move(l.systemLanguage);
    device.localeCode = std::move(l.localeCode);
}

}  // namespace eng
