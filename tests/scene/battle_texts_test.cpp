// The battle scene's texts: the text table on the 13 slots, shaping and the
// hint's line breaks, the test key, and the loads that stop early.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/skripta_za_zvuke_glavna.hpp"
#include "localization/language_rules.hpp"
#include "localization/xml_parser1.hpp"
#include "support/scene_fixture.hpp"
#include "support/text_fixture.hpp"

namespace {

using localization::XMLParser1;
using testing_support::FixtureAssets;
using testing_support::logLinesWith;
using testing_support::shownText;
using testing_support::tableXml;

constexpr std::size_t kSlots = 13;

class BattleRun : public testing_support::SceneRun {
public:
    // Builds the battle scene and runs its first frame. Slots that no section
    // fills get a text object of the test's own; every slot starts with the
    // text "old"; `prepare` may change the loader before its start.
    void start(const std::function<void(XMLParser1&)>& prepare = {}) {
        engine.loadScene(1);
        engine.applyPendingLoad();
        XMLParser1& p = parser();
        for (std::size_t i = 0; i < p.Tekstovi.size(); ++i) {
            if (!p.Tekstovi[i]) {
                p.Tekstovi[i] = &engine.scene().create("TestText" + std::to_string(i));
                p.Tekstovi[i]->addText();
            }
            p.Tekstovi[i]->text()->text = "old";
        }
        // The battle audio writes its music label over slot 2 right after the
        // loader; these tests look at the loader alone.
        any("SkriptaZvuciGlavna")->getBehaviour<audio::SkriptaZaZvukeGlavna>()->TekstMuzika = nullptr;
        if (prepare) prepare(p);
        frame();
    }
    XMLParser1& parser() const { return *any("XMLParser1")->getBehaviour<XMLParser1>(); }
    std::string slot(std::size_t i) const { return parser().Tekstovi.at(i)->text()->text; }
};

TEST(BattleTexts, SlotsShowTheirPositions) {
    FixtureAssets assets;
    assets.table("local_en", tableXml("p", 26));
    BattleRun run;
    run.engine.resources().setRoot(assets.root());
    run.start();
    const std::vector<std::string> expected{"p16", "p13", "p14", "p17", "p2",  "p21", "p22",
                                            "p18", "p20", "p19", "p23", "p24", "p25"};
    for (std::size_t i = 0; i < kSlots; ++i) EXPECT_EQ(run.slot(i), expected[i]) << "slot " << i;
    EXPECT_EQ(run.parser().aset, "Lokalizacija/local_en");
    // The battle never derives a language nor stores the music word.
    EXPECT_FALSE(run.prefs.hasKey("jezik"));
    EXPECT_FALSE(run.prefs.hasKey("prviUlaz"));
    EXPECT_FALSE(run.prefs.hasKey("tekstzamuziku"));
}

TEST(BattleTexts, OnlyTheHintSlotIsWrappedAtNine) {
    FixtureAssets assets;
    assets.table("local_en", tableXml("p", 26, {{18, "aaaaaaaaa bbbb cccc"}, {20, "abcd efgh ijkl mnop"}}));
    BattleRun run;
    run.engine.resources().setRoot(assets.root());
    run.start();
    EXPECT_EQ(run.slot(7), "aaaaaaaaa bbbb\ncccc");
    EXPECT_EQ(run.slot(8), "abcd efgh ijkl mnop");
}

TEST(BattleTexts, CountWrappingActsOnSlotFive) {
    FixtureAssets assets;
    assets.table("local_en", tableXml("p", 26, {{21, "abcdefghijklmnopqrstuvwxy"}, {18, "abcdefghijklmnopqrstuvwxy"}}));
    BattleRun run;
    run.engine.resources().setRoot(assets.root());
    run.start();
    EXPECT_EQ(run.slot(5), "abcdefghijklmnopqrstuvwxy");
    EXPECT_TRUE(run.parser().SrediKineski());
    EXPECT_EQ(run.slot(5), "abcdefghijkl\nmnopqrstuvw\nxy");
    EXPECT_EQ(run.slot(7), "abcdefghijklmnopqrstuvwxy");
}

TEST(BattleTexts, ArabicIsShapedOnEverySlot) {
    BattleRun run;
    run.prefs.setString("jezik", "local_ar");
    run.start();
    for (std::size_t i = 0; i < kSlots; ++i) {
        const std::string shown = shownText("local_ar", XMLParser1::kSlotPositions[i]);
        // The hint is broken into lines in reading order, then each line shaped,
        // so its first line shows the start of the sentence.
        const std::string wrapped =
            eng::shapeArabic(localization::wrapAtSpaces(testing_support::shippedText("local_ar", 18), 9));
        EXPECT_EQ(run.slot(i), i == 7 ? wrapped : shown) << "slot " << i;
    }
}

TEST(BattleTexts, TestKeyStepsThroughAllLanguagesAndWraps) {
    BattleRun run;
    run.start();
    for (int press = 0; press < 21; ++press) {
        const std::string key(localization::kTestKeyLanguages[static_cast<std::size_t>(press % 20)]);
        run.key(eng::Key::W);
        ASSERT_EQ(run.prefs.findString("jezik"), std::optional<std::string>(key)) << "press " << press;
        EXPECT_EQ(run.prefs.findInt("jzzzz"), std::optional<int>((press + 1) % 20));
        EXPECT_EQ(run.slot(0), shownText(key, 16)) << key;
    }
}

struct FailureCase {
    const char* name;
    const char* key;
    std::function<void(XMLParser1&)> prepare;
    std::size_t newSlots;  // slots 0 .. newSlots-1 show the table
    const char* reason;
};

TEST(BattleTexts, AFailedLoadStopsAtTheFaultySlotOrTable) {
    const FailureCase cases[] = {
        {"missing_table", "local_de", {}, 0, "no such resource"},
        {"bad_key", "local_en/../local_en", {}, 0, "not a language key"},
        {"empty_slot", "local_en", [](XMLParser1& p) { p.Tekstovi[3] = nullptr; }, 3, "slot 3 is empty"},
        {"short_array", "local_en", [](XMLParser1& p) { p.Tekstovi.resize(5); }, 5, "slot 5 does not exist"},
        {"slot_without_text", "local_en",
         [](XMLParser1& p) { p.Tekstovi[9] = &p.gameObject(); }, 9, "has no 3D text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureAssets assets;
        assets.table("local_en", tableXml("en", 26));
        BattleRun run;
        run.engine.resources().setRoot(assets.root());
        run.prefs.setString("jezik", c.key);
        std::vector<eng::GameObject*> original;
        run.start([&](XMLParser1& p) {
            original = p.Tekstovi;
            if (c.prepare) c.prepare(p);
        });
        for (std::size_t i = 0; i < kSlots; ++i) {
            const std::string expected =
                i < c.newSlots ? "en" + std::to_string(XMLParser1::kSlotPositions[i]) : "old";
            EXPECT_EQ(original[i]->text()->text, expected) << "slot " << i;
        }
        const std::string table = "\"Lokalizacija/" + std::string(c.key) + "\"";
        EXPECT_EQ(logLinesWith({"XMLParser1", table, c.reason}).size(), 1u);
    }
}

TEST(BattleTexts, AStoredKeyWithALineBreakIsLoggedOnOneLine) {
    BattleRun run;
    run.prefs.setString("jezik", "local_en\nlocal_de");
    run.start();
    EXPECT_EQ(run.slot(0), "old");
    const auto lines = logLinesWith({"XMLParser1", "\"Lokalizacija/local_en\\x0alocal_de\"", "not a language key"});
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
