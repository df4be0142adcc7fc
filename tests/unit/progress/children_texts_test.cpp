// The children corner's own text tables: every language has every text and
// the marks the game fills; each refused name has its own message.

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

}  // namespace
