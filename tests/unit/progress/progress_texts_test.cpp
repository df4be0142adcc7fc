// The progress screen's own text tables: every language has every text, the
// placeholders the game fills, and a missing table falls back to English.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "eng/log.hpp"
#include "progress/progress_texts.hpp"
#include "state/keys.hpp"
#include "support/temp_dir.hpp"
#include "xml_document.hpp"

namespace {

using progress::T;

TEST(ProgressTexts, EveryLanguageHasEveryTextWithItsPlaceholders) {
    const eng::Resources resources;
    const struct {
        T text;
        std::vector<std::string> marks;
    } patterns[] = {
        {T::ReportSaved, {"{p}"}},          {T::CellExample, {"{r}", "{c}", "{f}"}}, {T::WrongOf, {"{w}", "{n}"}},
        {T::GateQuestion, {"{q}"}},         {T::Totals, {"{n}", "{p}"}},             {T::MadeOn, {"{d}"}},
        {T::ThisWeek, {"{p}", "{t}"}},
    };
    for (std::string_view key : state::keys::languageKeys) {
        SCOPED_TRACE(std::string(key));
        const auto text = resources.loadText("progress/" + std::string(key));
        ASSERT_TRUE(text);
        std::string error;
        auto doc = eng::parseXml(*text, &error);
        ASSERT_TRUE(doc) << error;
        ASSERT_EQ(doc->firstChild().childCount(), progress::kTextCount);
        eng::takeLogLines();
        const progress::ProgressTexts t = progress::loadProgressTexts(resources, key);
        EXPECT_TRUE(eng::takeLogLines().empty());
        for (std::size_t i = 0; i < progress::kTextCount; ++i) EXPECT_FALSE(t.texts[i].empty()) << i;
        for (const auto& p : patterns)
            for (const std::string& m : p.marks) EXPECT_NE(t[p.text].find(m), std::string::npos) << m;
        const std::string& sep = t[T::DecimalSeparator];
        EXPECT_TRUE(sep == "." || sep == ",") << sep;
    }
}

// Every form of a text with a count keeps the table's other placeholders,
// which the game fills whatever the count.
TEST(ProgressTexts, EveryFormOfACountedTextKeepsItsOtherPlaceholders) {
    const eng::Resources resources;
    const std::vector<std::pair<T, std::string>> kept = {{T::WrongOf, "{n}"}, {T::Totals, "{p}"}};
    for (std::string_view key : state::keys::languageKeys) {
        const progress::ProgressTexts t = progress::loadProgressTexts(resources, key);
        for (const auto& [text, mark] : kept)
            for (const std::string& form : t.counted[static_cast<std::size_t>(text)].forms) {
                if (form.empty()) continue;
                EXPECT_NE(form.find(mark), std::string::npos) << key << ": " << form;
            }
    }
}

// A Polish table whose count texts are malformed: an unknown form's name,
// forms left out, an entry with no text at all. The forms it has are shown,
// a missing one is its other form, an empty entry English's, each said in a
// log line.
TEST(ProgressTexts, AMissingFormIsTheOtherFormThenEnglishsAndSaysSo) {
    testing_support::TempDir dir("plural-texts");
    const eng::Resources shipped;
    std::filesystem::create_directories(dir.path() / "progress");
    std::string polish = *shipped.loadText("progress/local_pl");
    auto swap = [&](T at, const std::string& entry) {
        std::size_t from = 0;
        for (std::size_t i = 0; i <= static_cast<std::size_t>(at); ++i) from = polish.find("<t", from + 1);
        const std::size_t to = polish.find("</t>", from) + 4;
        polish.replace(from, to - from, entry);
    };
    swap(T::PracticeCount, "<t one=\"{n} sesja\" several=\"{n} x\">{n} sesji</t>");
    swap(T::Totals, "<t one=\"{n} odpowied\xC5\xBA\"></t>");
    std::ofstream(dir.path() / "progress" / "local_pl.xml", std::ios::binary) << polish;
    std::ofstream(dir.path() / "progress" / "local_en.xml", std::ios::binary) << *shipped.loadText("progress/local_en");

    eng::setLogToStderr(false);
    eng::takeLogLines();
    const auto t = progress::loadProgressTexts(eng::Resources(dir.path().string()), "local_pl");
    const std::vector<std::string> log = eng::takeLogLines();
    eng::setLogToStderr(true);
    EXPECT_EQ(t.count(T::PracticeCount, 1), "{n} sesja");
    EXPECT_EQ(t.count(T::PracticeCount, 3), "{n} sesji");  // no few form: the other one
    EXPECT_EQ(t.count(T::PracticeCount, 5), "{n} sesji");
    EXPECT_EQ(t.count(T::Totals, 1), "{n} answer, {p}% right");  // English's, by English's rule
    EXPECT_EQ(t.count(T::Totals, 3), "{n} answers, {p}% right");
    EXPECT_EQ(t.count(T::DueInDays, 3), "do powt\xC3\xB3rki za {n} dni");  // the rest as shipped
    auto said = [&](const std::string& pattern) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return std::regex_search(l, std::regex(pattern)); });
    };
    EXPECT_TRUE(said("\"several\" is no plural form")) << log.size();
    EXPECT_TRUE(said("progress/local_pl\" position 48 gives no few, many form"));
    EXPECT_TRUE(said("progress/local_pl\" position 30 is empty"));
    EXPECT_EQ(log.size(), 3u);
}

// The log is kept off stderr because a message is expected here, and it can still be read through
// takeLogLines. The checks are EXPECT, not ASSERT, so a failed one does not return before the last
// line switches stderr back on.
TEST(ProgressTexts, AnUnknownLanguageShowsEnglishAndSaysSo) {
    const eng::Resources resources;
    eng::setLogToStderr(false);
    eng::takeLogLines();
    const auto t = progress::loadProgressTexts(resources, "local_xx");
    EXPECT_EQ(t[T::Title], "Progress");
    // The language field names the table really in use, not the one asked for.
    EXPECT_EQ(t.language, "local_en");
    EXPECT_EQ(eng::takeLogLines().size(), 1u);
    eng::setLogToStderr(true);
}

TEST(ProgressTexts, FillAndSeconds) {
    // A placeholder that occurs twice is filled both times.
    EXPECT_EQ(progress::fill("{w} wrong of {n}, {w}", {{"w", "3"}, {"n", "5"}}), "3 wrong of 5, 3");
    const eng::Resources resources;
    // Milliseconds become seconds with one decimal, and a half rounds up: 2449 gives 2.4, 2450
    // gives 2.5, written with the language's own separator.
    EXPECT_EQ(progress::seconds(2449, progress::loadProgressTexts(resources, "local_en")), "2.4");
    EXPECT_EQ(progress::seconds(2450, progress::loadProgressTexts(resources, "local_de")), "2,5");
    EXPECT_EQ(progress::seconds(40, progress::loadProgressTexts(resources, "local_en")), "0.0");
}

}  // namespace

namespace {

// A line takes words while they fit the width: "one two" has 7 characters, and adding " three"
// would make 13, over 9. In the umlaut case the first line is exactly 11 characters but 15 bytes
// in UTF-8, so counting bytes would break it too early. A word longer than the width stays whole
// on its own line.
TEST(ProgressTexts, WrapWordsBreaksAtSpacesByCharactersNotBytes) {
    EXPECT_EQ(progress::wrapWords("one two three four", 9), "one two\nthree\nfour");
    EXPECT_EQ(progress::wrapWords("short", 20), "short");
    EXPECT_EQ(progress::wrapWords("本周没有答错。", 3), "本周没有答错。");            // no space: whole
    EXPECT_EQ(progress::wrapWords("Löschen äöü Löschen", 11), "Löschen äöü\nLöschen");  // 11 letters, more bytes
    EXPECT_EQ(progress::wrapWords("averyveryverylongword x", 5), "averyveryverylongword\nx");
}

}  // namespace
