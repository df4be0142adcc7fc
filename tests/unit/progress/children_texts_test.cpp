// The children corner's own text tables: every language has every text and
// the marks the game fills; each refused name has its own message; names
// are drawn shaped only where they hold right-to-left letters.

#include <gtest/gtest.h>

#include <set>

#include "arabic_shaper.hpp"
#include "eng/log.hpp"
#include "progress/children_page.hpp"
#include "progress/children_texts.hpp"
#include "state/keys.hpp"
#include "xml_document.hpp"

namespace {

using progress::D;

TEST(ChildTexts, EveryLanguageHasEveryTextAndAMessageForEachRefusal) {
    const eng::Resources resources;
    using P = children::NameProblem;
    for (std::string_view key : state::keys::languageKeys) {
        SCOPED_TRACE(std::string(key));
        const auto text = resources.loadText("children/" + std::string(key));
        ASSERT_TRUE(text);
        std::string error;
        auto doc = eng::parseXml(*text, &error);
        ASSERT_TRUE(doc) << error;
        ASSERT_EQ(doc->firstChild().childCount(), progress::kChildTextCount);
        eng::takeLogLines();
        const progress::ChildTexts t = progress::loadChildTexts(resources, key);
        EXPECT_TRUE(eng::takeLogLines().empty());
        for (std::size_t i = 0; i < progress::kChildTextCount; ++i) EXPECT_FALSE(t.texts[i].empty()) << i;
        EXPECT_NE(t[D::AtMost].find("{n}"), std::string::npos);
        std::set<std::string> said;
        for (P p : {P::InvalidUtf8, P::Control, P::Formatting, P::OnlySpaces, P::TooLong})
            said.insert(progress::refusal(t, p));
        EXPECT_EQ(said.size(), 5u);  // each reason its own message
        EXPECT_NE(progress::refusal(t, P::TooLong).find("24"), std::string::npos);
    }
}

TEST(ChildTexts, AnUnknownLanguageShowsEnglishAndSaysSo) {
    const eng::Resources resources;
    eng::setLogToStderr(false);
    eng::takeLogLines();
    const auto t = progress::loadChildTexts(resources, "local_xx");
    EXPECT_EQ(t[D::AddChild], "Add a child");
    EXPECT_EQ(t.language, "local_en");
    EXPECT_EQ(eng::takeLogLines().size(), 1u);
    eng::setLogToStderr(true);
}

TEST(ChildTexts, NamesAreShapedOnlyWhereTheyHoldRightToLeftLetters) {
    const std::string arabic = "\xD8\xB9\xD9\x85\xD8\xB1 2";  // عمر 2
    EXPECT_EQ(progress::shown(arabic), eng::shapeArabic(arabic));
    EXPECT_NE(progress::shown(arabic), arabic);
    for (const std::string plain : {"Ana 2", "\xE5\xB0\x8F\xE6\x98\x8E", "<b>x</b>", ""}) EXPECT_EQ(progress::shown(plain), plain);
}

std::string operator*(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(ChildNames, ALongNameTakesTwoLinesBrokenAtTheSpaceNearestItsMiddle) {
    const std::string kXiaoHong = "\xE5\xB0\x8F\xE7\xBA\xA2";  // 小红
    const struct {
        const char* label;
        std::string name;
        std::string lines;
    } cases[] = {
        {"short: one line at full size", "Ana", "Ana"},
        {"at a space", "Maximiliana Wolfensteins", "Maximiliana\nWolfensteins"},
        {"the space nearest the middle", "Ana Maria de la Cruz Lopez", "Ana Maria de\nla Cruz Lopez"},
        {"no spaces: at the middle", "\xE7\x8E\x8B\xE7\x8E\x8B" + kXiaoHong * 5,  // 12 characters
         "\xE7\x8E\x8B\xE7\x8E\x8B" + kXiaoHong * 2 + "\n" + kXiaoHong * 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        eng::TextMesh t;
        progress::showName(t, c.name, 3.1f, 0.36f);
        EXPECT_EQ(t.text, c.lines);
        EXPECT_LE(t.characterSize, 0.36f);
        // Each line fits the width at the size chosen.
        std::size_t from = 0;
        for (std::size_t nl = 0; nl != std::string::npos; from = nl + 1) {
            nl = t.text.find('\n', from);
            const std::string line = t.text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            EXPECT_EQ(progress::fittingSize(line, 3.1f, t.characterSize), t.characterSize) << line;
        }
    }
}

}  // namespace
