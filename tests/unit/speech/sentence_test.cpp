// The sentences read aloud: templates filled with the board's numbers, one
// voice per text table, and the check that every table's sentences are read
// by espeak-ng in that table's own language.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "localization/verdict_and_speech.hpp"
#include "speech/sentence.hpp"
#include "state/keys.hpp"

#if defined(SUMSIEGE_HAVE_SDL)
#include "sdl/espeak_speech.hpp"
#endif

namespace {

TEST(FillSentence, PutsTheNumbersInTheirPlaces) {
    struct Case {
        const char* sentence;
        const char* expected;
    };
    const Case cases[] = {
        {"{a} times {b} is ... {1}, {2} or {3}?", "7 times 8 is ... 54, 56 or 48?"},
        {"{3}{2}{1}{b}{a}", "48565487"},
        {"{a} {c} {} {1", "7 {c} {} {1"},  // what names no number stays
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(speech::fillSentence(c.sentence, 7, 8, {54, 56, 48}), c.expected);
    EXPECT_EQ(speech::fillSentence("{a} - {b}", -3, 0, {0, 0, 0}), "-3 - 0");
}

TEST(Voices, EveryLanguageKeyHasOneAndNothingElseDoes) {
    for (std::string_view key : state::keys::languageKeys) {
        const auto v = speech::voiceFor(key);
        ASSERT_TRUE(v) << key;
        EXPECT_FALSE(v->espeak.empty());
        EXPECT_FALSE(v->browser.empty());
    }
    EXPECT_EQ(speech::voiceFor("local_sr")->espeak, "sr");
    EXPECT_EQ(speech::voiceFor("local_rs")->espeak, "ru");
    EXPECT_FALSE(speech::voiceFor("local_xx"));
    EXPECT_FALSE(speech::voiceFor(""));
}

TEST(Utterances, ComeFromTheTableOfTheLanguage) {
    const eng::Resources resources;
    const auto de = localization::loadVerdictAndSpeech(resources, "local_de");
    EXPECT_EQ(speech::equationUtterance(de, 4, 56, 8, {7, 6, 9}),
              std::optional<eng::Utterance>({"56 geteilt durch 8 ist ... 7, 6 oder 9?", "local_de", "de"}));
    EXPECT_EQ(speech::verdictUtterance(de, true), (eng::Utterance{"Richtig!", "local_de", "de"}));
    EXPECT_FALSE(speech::equationUtterance(de, 5, 1, 2, {3, 4, 5})) << "no operation 5";
    // A stored language that is no key reads English.
    EXPECT_EQ(speech::verdictUtterance(localization::loadVerdictAndSpeech(resources, "../x"), false).voice, "en");
}

#if defined(SUMSIEGE_HAVE_SDL)
// Every language's four sentences, filled with a sample equation, read by
// espeak-ng with its voice: its phonemes never switch to another language's
// voice (espeak-ng writes such a switch as "(en)" and back as "(sr)"), and no
// operator symbol is left for it to read as a word.
TEST(EspeakReading, EveryTableIsReadInItsOwnLanguage) {
    const char* path = std::getenv("PATH");
    const std::string espeak = sdl::findProgram("espeak-ng", path ? path : "");
    if (espeak.empty()) GTEST_SKIP() << "espeak-ng is not installed (scripts/deps.sh --test installs it)";
    struct Sample {
        const char* name;
        int op, a, b;
        std::array<int, 3> answers;
    };
    const Sample samples[] = {
        {"addition", 1, 7, 8, {15, 13, 16}},
        {"subtraction", 2, 12, 5, {7, 6, 8}},
        {"multiplication", 3, 7, 8, {54, 56, 48}},
        {"division", 4, 56, 8, {7, 6, 9}},
    };
    const std::regex voiceSwitch(R"(\([a-z][a-z0-9-]*\))");
    const std::regex symbol("\\+|=|×|÷|\\*|/|\\s[-x]\\s");
    const eng::Resources resources;
    std::string table = "| table | voice | addition | subtraction | multiplication | division | verdicts |\n";
    for (std::string_view key : state::keys::languageKeys) {
        const auto texts = localization::loadVerdictAndSpeech(resources, key);
        ASSERT_EQ(texts.language, key);
        std::vector<eng::Utterance> said;
        for (const Sample& s : samples) said.push_back(*speech::equationUtterance(texts, s.op, s.a, s.b, s.answers));
        said.push_back(speech::verdictUtterance(texts, true));
        said.push_back(speech::verdictUtterance(texts, false));
        table += "| " + std::string(key) + " | " + said[0].voice + " |";
        for (std::size_t i = 0; i < said.size(); ++i) {
            const eng::Utterance& u = said[i];
            const std::string what = std::string(key) + " " + (i < 4 ? samples[i].name : "verdict") + ": " + u.text;
            EXPECT_FALSE(std::regex_search(u.text, symbol)) << what;
            const auto ipa = sdl::runProgram(espeak, {"-q", "--ipa", "-v", u.voice, "--stdin"}, u.text, 20);
            ASSERT_TRUE(ipa) << what;
            EXPECT_GT(ipa->size(), u.text.size() / 4) << what << " is hardly read";
            const bool own = !std::regex_search(*ipa, voiceSwitch);
            EXPECT_TRUE(own) << what << "\n  read as: " << *ipa;
            if (i < 5) table += own ? " ok |" : " SWITCH |";
            if (i == 5) table += own ? " ok" : " SWITCH";
        }
        table += " |\n";
    }
    std::fputs(table.c_str(), stdout);
}
#endif

}  // namespace
