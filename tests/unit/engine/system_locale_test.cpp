/*
 * Checks how a POSIX locale name becomes a language name and a language code, and which
 * environment variable supplies that name. The first test parses names directly, the second passes
 * a lookup function in place of the environment, and the third changes the real environment and
 * puts it back. Malformed names fall back to English and log one line, so the first test also
 * counts log lines.
 */
#include "eng/system_locale.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "eng/engine.hpp"
#include "eng/log.hpp"

namespace {

struct NameCase {
    const char* name;
    const char* systemLanguage;
    const char* code;
    bool logged;  // a name the parser does not understand is logged
};

TEST(SystemLocale, ReadsPosixLocaleNames) {
    // Croatian, Serbian and Bosnian share one language name and differ only in the code. A
    // well-formed name of a language not known here gives Unknown but keeps its code, as with fil
    // and xx. C, POSIX and the empty name mean English and are not logged.
    const NameCase cases[] = {
        {"hr_HR.UTF-8", "SerboCroatian", "hr", false},
        {"sr_RS@latin", "SerboCroatian", "sr", false},
        {"bs_BA.UTF-8", "SerboCroatian", "bs", false},
        {"sv_SE", "Swedish", "sv", false},
        {"sv", "Swedish", "sv", false},
        {"ja_JP.UTF-8", "Japanese", "ja", false},
        {"zh_CN.GB18030", "Chinese", "zh", false},
        {"id_ID", "Indonesian", "id", false},
        {"DE_de", "German", "de", false},
        {"fil_PH.UTF-8", "Unknown", "fil", false},
        {"xx_YY", "Unknown", "xx", false},
        {"C", "English", "en", false},
        {"POSIX", "English", "en", false},
        {"C.UTF-8", "English", "en", false},
        {"", "English", "en", false},
        {"english_US", "English", "en", true},
        {"e", "English", "en", true},
        {"/etc/passwd", "English", "en", true},
        {"12_34", "English", "en", true},
    };
    eng::setLogToStderr(false);
    for (const auto& c : cases) {
        // Emptied before each call, so the count below covers this name alone.
        eng::takeLogLines();
        eng::SystemLocale l = eng::systemLocaleFromName(c.name);
        EXPECT_EQ(l.systemLanguage, c.systemLanguage) << c.name;
        EXPECT_EQ(l.localeCode, std::optional<std::string>(c.code)) << c.name;
        EXPECT_EQ(eng::takeLogLines().size(), c.logged ? 1u : 0u) << c.name;
    }
    eng::setLogToStderr(true);
}

TEST(SystemLocale, FirstSetVariableWinsInPosixOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* systemLanguage;
    };
    // A variable set to an empty string counts as not set: with LC_ALL empty, LC_MESSAGES decides
    // and gives French.
    const Case cases[] = {
        {{{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "sv_SE"}}, "German"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "sv_SE"}}, "French"},
        {{{"LANG", "sv_SE.UTF-8"}}, "Swedish"},
        {{{"LC_MESSAGES", ""}, {"LANG", "hr_HR.UTF-8"}}, "SerboCroatian"},
        {{}, "English"},
    };
    for (const auto& c : cases) {
        auto lookup = [&](const char* var) -> const char* {
            auto it = c.env.find(var);
            // Returns null for a missing variable, as getenv does. The pointer belongs to the
            // case's map, which outlives the call.
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        eng::Device device;
        // No case expects this value, and the code starts empty, so both checks fail unless the
        // call writes both fields, even when no variable is set.
        device.systemLanguage = "Klingon";
        device.localeCode.reset();
        eng::applySystemLocale(device, lookup);
        EXPECT_EQ(device.systemLanguage, c.systemLanguage);
        EXPECT_TRUE(device.localeCode.has_value());
    }
}

TEST(SystemLocale, ReadsTheProcessEnvironmentByDefault) {
    struct Saved {
        const char* var;
        std::optional<std::string> value;
    };
    Saved saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    // Copied into strings, because setenv may invalidate the pointer that getenv returned.
    for (auto& s : saved)
        if (const char* v = std::getenv(s.var)) s.value = v;

    // LC_ALL comes first in the order, so the other two variables cannot affect the result.
    setenv("LC_ALL", "hr_HR.UTF-8", 1);
    eng::SystemLocale l = eng::systemLocaleFromEnvironment();
    EXPECT_EQ(l.systemLanguage, "SerboCroatian");
    EXPECT_EQ(l.localeCode, std::optional<std::string>("hr"));

    // A variable that was not set before is removed again, not left as an empty string.
    for (auto& s : saved) {
        if (s.value)
            setenv(s.var, s.value->c_str(), 1);
        else
            unsetenv(s.var);
    }
}

}  // namespace
