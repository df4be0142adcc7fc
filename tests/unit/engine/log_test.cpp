// Log lines quote stored and loaded values short: a value of any size costs
// at most a few hundred bytes of log, cut at a character boundary.

#include <gtest/gtest.h>

#include <string>

#include "eng/log.hpp"
#include "eng/utf8.hpp"

namespace {

TEST(Log, ValuesAreQuotedShortAndLinesAreCut) {
    struct Case {
        const char* name;
        std::string value;
        std::string expected;
    };
    const std::string ascii(10'000'000, 'x');
    std::string cyrillic;
    for (int i = 0; i < 150; ++i) cyrillic += "\xd0\x96";  // 300 bytes of two-byte letters
    // A value longer than the limit is cut and followed by its full size in bytes. The Cyrillic
    // value keeps 200 of its 300 bytes, which is 100 whole letters.
    const Case cases[] = {
        {"short value as it is", "local_de", "local_de"},
        {"exactly the limit", std::string(eng::kMaxLoggedValue, 'a'), std::string(eng::kMaxLoggedValue, 'a')},
        {"ten megabytes", ascii, std::string(eng::kMaxLoggedValue, 'x') + "... (10000000 bytes in all)"},
        {"never half a letter", cyrillic, cyrillic.substr(0, 200) + "... (300 bytes in all)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string clipped = eng::clipForLog(c.value);
        EXPECT_EQ(clipped, c.expected);
        EXPECT_FALSE(eng::firstInvalidUtf8(clipped).has_value());
        EXPECT_EQ(eng::quotedForLog(c.value), "\"" + c.expected + "\"");
    }
    // A whole line, whatever it quotes, stops at kMaxLogLine bytes.
    eng::setLogToStderr(false);
    // Drops lines left by earlier code, so that exactly one line is expected below.
    eng::takeLogLines();
    eng::logLine("Message \"" + ascii + "\" to nobody");
    const auto lines = eng::takeLogLines();
    // Switched back on before ASSERT_EQ, which leaves the test when it fails and would otherwise
    // keep the output off for later tests.
    eng::setLogToStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Message \"xxx", 0), 0u);
    // The 60 bytes leave room for the note on the size. That note counts the whole line: 9 bytes
    // before the value, 10000000 in it and 11 after make 10000020.
    EXPECT_LE(lines[0].size(), eng::kMaxLogLine + 60);
    EXPECT_NE(lines[0].find("10000020 bytes in all"), std::string::npos) << lines[0].substr(eng::kMaxLogLine);
}

TEST(Utf8, FirstInvalidSequenceIsFound) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::size_t> at;
    };
    // The offset is that of the first byte of the bad sequence, so the cut one gives 3. The
    // literal with the stray byte is split because a hex escape would take the c as another digit.
    const Case cases[] = {
        {"plain", "abc", std::nullopt},
        {"letters of three scripts", "\xd0\x96 \xd8\xb9 \xe4\xb8\xad", std::nullopt},
        {"stray byte", "ab\xff" "c", 2},
        {"cut sequence", "abc\xe4\xb8", 3},
        {"overlong slash", "a\xc0\xaf", 1},
        {"surrogate", "ok\xed\xa0\x80", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::firstInvalidUtf8(c.text), c.at);
    }
}

}  // namespace
