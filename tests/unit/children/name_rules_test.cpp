// A child's typed name: accepted trimmed, or refused with a message that says
// why, for every way a typed text can go wrong.

#include "children/name_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using children::checkName;

// An empty text is accepted and means no name, unlike a text of spaces, which is refused below.
TEST(NameRules, AcceptedNamesAreTrimmedAndKeptAsTyped) {
    struct Case {
        std::string label, typed, stored;
    };
    // The limit of 24 counts characters after trimming, not bytes: 24 Chinese characters take 72
    // bytes in UTF-8. Trimming also takes U+00A0 and U+3000, but U+200C stays even at the end of a
    // name, since it is a joiner.
    const std::vector<Case> cases = {
        {"no name", "", ""},
        {"plain", "Ana", "Ana"},
        {"spaces around", "  Ana Marija ", "Ana Marija"},
        {"no-break and ideographic spaces around", "\u00a0\u3000明\u3000", "明"},
        {"Arabic, joiners kept", "\u0645\u0631\u064a\u0645\u200c", "\u0645\u0631\u064a\u0645\u200c"},
        {"24 Chinese characters", "一二三四五六七八九十一二三四五六七八九十一二三四",
         "一二三四五六七八九十一二三四五六七八九十一二三四"},
        {"24 letters after trimming 2 spaces", " abcdefghijklmnopqrstuvwx ", "abcdefghijklmnopqrstuvwx"},
        {"emoji outside the first plane", "Zoe \U0001F996", "Zoe \U0001F996"},
    };
    for (const auto& c : cases) {
        const auto r = checkName(c.typed);
        EXPECT_TRUE(r.ok()) << c.label << ": " << r.error;
        EXPECT_EQ(r.name, c.stored) << c.label;
    }
}

TEST(NameRules, RefusedNamesSayWhy) {
    struct Case {
        std::string label, typed, error;
    };
    // Characters are counted from 1 and bytes from 0: the line break in "Ana\nMarija" is character
    // 4, the stray byte after "An" is byte 2. A tab in front is refused, not trimmed. The text
    // with a NUL is given its length, as a plain literal would end at the NUL, and "\x80" stands
    // apart from "a" because a hex escape takes in every hex digit that follows.
    const std::vector<Case> cases = {
        {"only spaces", "   ", "the name is only spaces"},
        {"only a zero-width space", "\u200b", "the name is only spaces"},
        {"25 characters", "abcdefghijklmnopqrstuvwxy", "the name is too long: 25 characters, at most 24"},
        {"25 Chinese characters", "一二三四五六七八九十一二三四五六七八九十一二三四五",
         "the name is too long: 25 characters, at most 24"},
        {"a line break", "Ana\nMarija", "the name holds a control character (U+000A, character 4)"},
        {"a tab in front", "\tAna", "the name holds a control character (U+0009, character 1)"},
        {"a NUL", std::string("A\0b", 3), "the name holds a control character (U+0000, character 2)"},
        {"a C1 control", "Ana\u0085", "the name holds a control character (U+0085, character 4)"},
        {"a line separator", "Ana\u2028", "the name holds a control character (U+2028, character 4)"},
        {"a right-to-left override", "\u202eanA",
         "the name holds an invisible formatting character (U+202E, character "
         "1)"},
        {"a direction isolate", "A\u2067b",
         "the name holds an invisible formatting character (U+2067, character "
         "2)"},
        {"a byte-order mark", "\ufeffAna",
         "the name holds an invisible formatting character (U+FEFF, character "
         "1)"},
        {"a noncharacter", "A\uffff",
         "the name holds an invisible formatting character (U+FFFF, character "
         "2)"},
        {"a lone continuation byte",
         "An\x80"
         "a",
         "the name is not valid UTF-8 (at byte 2)"},
        {"a cut sequence", "Ana\xe6\x98", "the name is not valid UTF-8 (at byte 3)"},
        {"an overlong slash", "\xc0\xaf", "the name is not valid UTF-8 (at byte 0)"},
        {"a surrogate", "A\xed\xa0\x80", "the name is not valid UTF-8 (at byte 1)"},
    };
    for (const auto& c : cases) {
        const auto r = checkName(c.typed);
        EXPECT_FALSE(r.ok()) << c.label;
        EXPECT_EQ(r.error, c.error) << c.label;
        // A refusal leaves no partly checked name for a caller to store.
        EXPECT_EQ(r.name, "") << c.label;
    }
}

TEST(NameRules, TheNameInAFileNameHoldsNoPathOrMarkup) {
    struct Case {
        std::string name;
        int id;
        std::string part;
    };
    // A run of characters unfit for a file name becomes one hyphen, and hyphens at the ends are
    // dropped: "../../etc/passwd" gives "etc-passwd". If nothing remains, the id names the child,
    // as ".." with id 4 gives "child4". Signs that look like a slash (U+2215, U+FF0F, U+2044) are
    // replaced too, while letters of other scripts and the en dash are kept.
    const std::vector<Case> cases = {
        {"Ana", 2, "Ana"},
        {"Ana Marija", 2, "Ana-Marija"},
        {"", 3, "child3"},
        {"../../etc/passwd", 2, "etc-passwd"},
        {"..", 4, "child4"},
        {"<script>alert(\"x\")</script>", 2, "script-alert-x-script"},
        {"C:\\Users\\Bo", 2, "C-Users-Bo"},
        {"a\u2215b\uff0fc\u2044d", 2, "a-b-c-d"},
        {"\u0645\u0631\u064a\u0645", 2, "\u0645\u0631\u064a\u0645"},
        {"\u5c0f\u660e \u2013 \u7ea2", 2, "\u5c0f\u660e-\u2013-\u7ea2"},
        {"--Zoe--", 5, "Zoe"},
    };
    for (const auto& c : cases) EXPECT_EQ(children::nameForFile(c.name, c.id), c.part) << c.name;
}

}  // namespace
