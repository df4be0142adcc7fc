// The progress screen's own text tables: every language has every text, the
// placeholders the game fills, and a missing table falls back to English.

#include <gtest/gtest.h>

#include "eng/log.hpp"
#include "progress/progress_texts.hpp"
#include "state/keys.hpp"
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

TEST(ProgressTexts, AnUnknownLanguageShowsEnglishAndSaysSo) {
    const eng::Resources resources;
    eng::setLogToStderr(false);
    eng::takeLogLines();
    const auto t = progress::loadProgressTexts(resources, "local_xx");
    EXPECT_EQ(t[T::Title], "Progress");
    EXPECT_EQ(t.language, "local_en");
    EXPECT_EQ(eng::takeLogLines().size(), 1u);
    eng::setLogToStderr(true);
}

TEST(ProgressTexts, FillAndSeconds) {
    EXPECT_EQ(progress::fill("{w} wrong of {n}, {w}", {{"w", "3"}, {"n", "5"}}), "3 wrong of 5, 3");
    const eng::Resources resources;
    EXPECT_EQ(progress::seconds(2449, progress::loadProgressTexts(resources, "local_en")), "2.4");
    EXPECT_EQ(progress::seconds(2450, progress::loadProgressTexts(resources, "local_de")), "2,5");
    EXPECT_EQ(progress::seconds(40, progress::loadProgressTexts(resources, "local_en")), "0.0");
}

}  // namespace

namespace {

TEST(ProgressTexts, WrapWordsBreaksAtSpacesByCharactersNotBytes) {
    EXPECT_EQ(progress::wrapWords("one two three four", 9), "one two\nthree\nfour");
    EXPECT_EQ(progress::wrapWords("short", 20), "short");
    EXPECT_EQ(progress::wrapWords("本周没有答错。", 3), "本周没有答错。");            // no space: whole
    EXPECT_EQ(progress::wrapWords("Löschen äöü Löschen", 11), "Löschen äöü\nLöschen");  // 11 letters, more bytes
    EXPECT_EQ(progress::wrapWords("averyveryverylongword x", 5), "averyveryverylongword\nx");
}

}  // namespace
