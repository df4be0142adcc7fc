#pragma once
// The device's language as a desktop sees it: the process locale from the
// environment (LC_ALL, then LC_MESSAGES, then LANG; the first one set and not
// empty wins), read as a POSIX locale name "language[_TERRITORY][.codeset][@modifier]".
// The app calls applySystemLocale once at start-up to fill engine.device().

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Device;

struct SystemLocale {
    // The system language by name as the device reports it: "English",
    // "SerboCroatian" (Serbian, Croatian and Bosnian), "Swedish", "Japanese",
    // ... and "Unknown" for a language the table does not know.
    std::string systemLanguage = "English";
    // The locale's language code in lower case ("hr", "sr", "fil", ...).
    std::optional<std::string> localeCode = std::string("en");
};

// One locale name. "C", "POSIX" and an empty name give English with the code
// "en"; a name whose language part is not two or three letters is logged and
// read the same way.
SystemLocale systemLocaleFromName(std::string_view localeName);

// Reads the three variables through `lookup` (the process environment unless
// a test passes its own).
using EnvLookup = std::function<const char*(const char*)>;
SystemLocale systemLocaleFromEnvironment(const EnvLookup& lookup = {});

// Fills the device's system language and locale code from the environment.
void applySystemLocale(Device& device, const EnvLookup& lookup = {});

}  // namespace eng
