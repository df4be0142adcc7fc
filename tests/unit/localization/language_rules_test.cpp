/*
 * Checks the text rules of localization with tables of inputs and exact expected outputs. Two
 * wrapping functions put line breaks into a text, one at spaces and one by counting characters,
 * and both count whole characters instead of bytes. The other tests cover the music label's
 * number, the choice between Serbian and Croatian from a language code, and which strings are
 * accepted as keys of text tables. Every test calls plain functions, so there is no set-up and no
 * order between them.
 */
#include "localization/language_rules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using localization::wrapAtSpaces;
using localization::wrapByCount;

// The limit is where breaking may begin, not a maximum line length: a line runs on to the first
// space past it, and that space is replaced by the line break. With limit 15 the first line of the
// first case is 19 characters long. A text without spaces comes back unchanged, however long.
TEST(WrapAtSpaces, BreaksOnlySpacesPastTheLimit) {
    struct Case {
        const char* text;
        int limit;
        const char* expected;
    };
    const Case cases[] = {
        // Spaces at 4, 9, 14, 19: only 19 is past 15.
        {"abcd efgh ijkl mnop qrst", 15, "abcd efgh ijkl mnop\nqrst"},
        // A space exactly at the limit stays; the next one breaks.
        {"aaaaaaaaaaaaaaa bbbb cccc", 15, "aaaaaaaaaaaaaaa bbbb\ncccc"},
        {"aaaaaaaaa bbbb cccc", 9, "aaaaaaaaa bbbb\ncccc"},
        // After a break at 10 the limit is 19: the space at 19 stays, 21 breaks.
        {"aaaaaaaaaa bbbbbbbb c d", 9, "aaaaaaaaaa\nbbbbbbbb c\nd"},
        // Characters are counted, not bytes: the same words in Cyrillic.
        {"жжжж жжжж жжжж жжжж жжжж", 15, "жжжж жжжж жжжж жжжж\nжжжж"},
        {"没有空格的一段很长很长很长很长的中文文字", 9, "没有空格的一段很长很长很长很长的中文文字"},
        {"", 15, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapAtSpaces(c.text, c.limit), c.expected) << c.text;
}

// The break is added as soon as a line is full, not when another character follows. That is why
// exactly 12 characters end in a line break and 11 do not. The 25 letters split into 12, 11 and 2.
TEST(WrapByCount, TwelveCharactersThenElevenPerLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijkl\nmnopqrstuvw\nxy"},
        {"一二三四五六七八九十百千", "一二三四五六七八九十百千\n"},
        {"一二三四五六七八九十百", "一二三四五六七八九十百"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapByCount(c.text), c.expected) << c.text;
}

// A missing value and a stored 0 must look the same to the player: the bare word without a number.
TEST(MusicLabel, SuffixOnlyForAStoredNonZeroTrack) {
    EXPECT_EQ(localization::musicLabel("Music", std::nullopt), "Music");
    EXPECT_EQ(localization::musicLabel("Music", 0), "Music");
    EXPECT_EQ(localization::musicLabel("Music", 1), "Music 1");
    EXPECT_EQ(localization::musicLabel("Musik", 2), "Musik 2");
}

// Longer codes such as hrv count as Croatian too. The empty code and the single letter h must fall
// back to Serbian, so codes shorter than two characters have to be handled.
TEST(SerboCroatian, CroatianOnlyForHr) {
    struct Case {
        const char* code;
        const char* language;
        const char* key;
    };
    const Case cases[] = {
        {"hr", "Croatian", "local_cr"}, {"hrv", "Croatian", "local_cr"}, {"sr", "Serbian", "local_sr"},
        {"bs", "Serbian", "local_sr"},  {"", "Serbian", "local_sr"},     {"h", "Serbian", "local_sr"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localization::serbianOrCroatian(c.code), c.language) << c.code;
        // Feeds the result of one function into the other, so the language names they exchange
        // must match exactly.
        EXPECT_EQ(localization::serboCroatianKey(localization::serbianOrCroatian(c.code)), c.key) << c.code;
    }
}

TEST(LanguageKeys, OnlyTheTwentyKeysNameTables) {
    for (auto key : localization::kTestKeyLanguages) EXPECT_TRUE(localization::isLanguageKey(key)) << key;
    // A key becomes part of a file name, so near misses matter: wrong case, path separators before
    // or after a valid key, and a trailing line break must all be refused.
    for (const char* bad : {"", "local_EN", "local_xx", "local_en/", "../local_en", "sub/local_de",
                            "Lokalizacija/local_en", "local_en\n"})
        EXPECT_FALSE(localization::isLanguageKey(bad)) << bad;
}

}  // namespace
