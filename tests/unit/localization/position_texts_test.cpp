// The one reader of text tables by position: English first, the language's
// own texts over it where it has them, a language key from outside never
// looked up, and each fault said once, naming the reader; and every table
// shipped for it (the grown-up's corner, the children's pages, the texts past
// the game's loader slots) complete in every language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/log.hpp"
#include "localization/position_texts.hpp"
#include "localization/verdict_and_speech.hpp"
#include "progress/children_texts.hpp"
#include "progress/progress_texts.hpp"
#include "state/keys.hpp"
#include "support/text_fixture.hpp"

namespace {

using localization::loadPositionTexts;
using localization::PositionTable;
using Texts = std::vector<std::string>;

TEST(PositionTexts, EnglishFirstThenTheLanguagesOwnTextsOverIt) {
    const struct {
        const char* label;
        std::string key;
        const char* german;  // the fixture's local_de table; nullptr: none
        std::size_t first;
        Texts expected;
        std::string language;
        std::size_t logLines;
    } cases[] = {
        {"the language's own", "local_de", "<t><t>d0</t><t>d1</t><t>d2</t><t>d3</t></t>", 0, {"d0", "d1", "d2", "d3"},
         "local_de", 0},
        {"a short table: the rest in English", "local_de", "<t><t>d0</t><t>d1</t></t>", 0, {"d0", "d1", "e2", "e3"},
         "local_de", 1},
        {"an empty position shows English", "local_de", "<t><t>d0</t><t/><t>d2</t><t>d3</t></t>", 0,
         {"d0", "e1", "d2", "d3"}, "local_de", 1},
        {"plural forms are kept, an unknown one said", "local_de",
         "<t><t one=\"d0 one\" lots=\"x\">d0</t><t>d1</t><t>d2</t><t>d3</t></t>", 0, {"d0", "d1", "d2", "d3"},
         "local_de", 1},
        {"positions from the third on", "local_de", "<t><t>d0</t><t>d1</t><t>d2</t><t>d3</t></t>", 2, {"d2", "d3"},
         "local_de", 0},
        {"no table of the language", "local_de", nullptr, 0, {"e0", "e1", "e2", "e3"}, "local_de", 1},
        {"a malformed table", "local_de", "<t><t>d0</t><t>d1</t>", 0, {"e0", "e1", "e2", "e3"}, "local_de", 1},
        {"English itself", "local_en", nullptr, 0, {"e0", "e1", "e2", "e3"}, "local_en", 0},
        // A table is on disk under this name, but it is no language key.
        {"an unknown key", "local_xx", nullptr, 0, {"e0", "e1", "e2", "e3"}, "local_en", 1},
        {"a path", "../kids/local_de", nullptr, 0, {"e0", "e1", "e2", "e3"}, "local_en", 1},
        {"markup", "<b>local_de</b>", nullptr, 0, {"e0", "e1", "e2", "e3"}, "local_en", 1},
    };
    eng::setLogToStderr(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const testing_support::FixtureAssets assets;
        assets.tableIn("kids", "local_en", "<t><t>e0</t><t>e1</t><t>e2</t><t>e3</t></t>");
        assets.tableIn("kids", "local_xx", "<t><t>x0</t><t>x1</t><t>x2</t><t>x3</t></t>");
        if (c.german) assets.tableIn("kids", "local_de", c.german);
        const eng::Resources resources(assets.root());
        eng::takeLogLines();
        const PositionTable table{"Kids' texts", "kids", c.first, c.expected.size()};
        const localization::PositionTexts t = loadPositionTexts(resources, table, c.key);
        const std::vector<std::string> said = eng::takeLogLines();
        std::vector<std::string> shown;
        for (const localization::CountedText& text : t.texts) shown.push_back(text.other());
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(t.language, c.language);
        ASSERT_EQ(said.size(), c.logLines);
        for (const std::string& line : said) EXPECT_EQ(line.rfind("Kids' texts: ", 0), 0u) << line;
        // The language's own plural forms come with its text (German: one and other).
        if (c.german && std::string(c.german).find("one=") != std::string::npos) {
            EXPECT_EQ(t.texts[0].forCount(1), "d0 one");
            EXPECT_EQ(t.texts[0].forCount(3), "d0");
        }
    }
    eng::setLogToStderr(true);
}

TEST(PositionTexts, EveryShippedTableIsCompleteInEveryLanguage) {
    const eng::Resources resources;
    using namespace localization;
    const PositionTable tables[] = {
        {"Children's texts", "children", 0, progress::kChildTextCount},
        {"Progress texts", "progress", 0, progress::kTextCount},
        {"Read-aloud texts", "Lokalizacija", kGlasnoLabel, kPositionsWithSpeech - kGlasnoLabel},
    };
    for (const PositionTable& table : tables) {
        for (std::string_view key : state::keys::languageKeys) {
            SCOPED_TRACE(std::string(table.folder) + "/" + std::string(key));
            const auto all = readTextTable(resources, std::string(table.folder) + "/" + std::string(key), table.loader, key);
            ASSERT_TRUE(all);
            // The corner's own tables hold exactly their texts; the game's go on past them.
            if (table.first == 0) {
                EXPECT_EQ(all->size(), table.count);
            }
            eng::takeLogLines();
            const PositionTexts t = loadPositionTexts(resources, table, key);
            EXPECT_TRUE(eng::takeLogLines().empty());
            EXPECT_EQ(t.language, key);
            for (std::size_t i = 0; i < table.count; ++i) EXPECT_FALSE(t.texts[i].other().empty()) << "position " << table.first + i;
        }
    }
}

}  // namespace
