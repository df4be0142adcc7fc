// The children corner's own text tables: every language has the marks the
// game fills, and each refused name its own message (the tables' reading is
// tested with the one reader, localization/position_texts_test).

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

TEST(ChildTexts, EveryLanguageHasTheMarksAndAMessageForEachRefusal) {
    const eng::Resources resources;
    using P = children::NameProblem;
    for (std::string_view key : state::keys::languageKeys) {
        SCOPED_TRACE(std::string(key));
        const progress::ChildTexts t = progress::loadChildTexts(resources, key);
        EXPECT_NE(t[D::AtMost].find("{n}"), std::string::npos);
        std::set<std::string> said;
        for (P p : {P::InvalidUtf8, P::Control, P::Formatting, P::OnlySpaces, P::TooLong})
            said.insert(progress::refusal(t, p));
        EXPECT_EQ(said.size(), 5u);  // each reason its own message
        EXPECT_NE(progress::refusal(t, P::TooLong).find("24"), std::string::npos);
    }
}

}  // namespace
