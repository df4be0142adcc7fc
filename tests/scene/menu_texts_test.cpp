// The menu scene's texts: the language derived on the first start, the text
// table on the 19 slots, the music label, shaping and line breaks, the test
// key, the language behaviour, and every way a load can fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "arabic_shaper.hpp"
#include "localization/jezik.hpp"
#include "localization/language_rules.hpp"
#include "localization/xml_parser.hpp"
#include "support/scene_fixture.hpp"
#include "support/text_fixture.hpp"

namespace {

using localization::Jezik;
using localization::XMLParser;
using testing_support::FixtureAssets;
using testing_support::logLinesWith;
using testing_support::shippedText;
using testing_support::shownText;
using testing_support::tableXml;

// Tests of how the menu scene picks a language, loads its text table and writes it onto the label
// slots. A test sets up preferences, device language and, where needed, its own tables on disk,
// builds the scene, then compares slots, stored preferences and log lines. Two preferences drive
// the flow: "prviUlaz" marks the system language as consulted, and "jezik" names the table to
// load. Because the texts are filled on activation, a test must store its preferences before
// building the scene or before calling reloadTexts.
constexpr std::size_t kSlots = 19;

class MenuRun : public testing_support::SceneRun {
public:
    void start() { load(0); }
    // Builds the scene without running a frame: the loader has filled the
    // texts (on activation) and no other behaviour has started yet, so the
    // menu audio has not relabelled the music switch.
    void build() {
        engine.loadScene(0);
        engine.applyPendingLoad();
    }
    XMLParser& parser() const { return *any("Parser")->getBehaviour<XMLParser>(); }
    Jezik& jezik() const { return *any("Jezik")->getBehaviour<Jezik>(); }
    // Uses at(), so an index past the end of Tekstovi throws and fails the test instead of reading
    // beyond the array. This matters once a test has shortened that array.
    std::string slot(std::size_t i) const { return parser().Tekstovi.at(i)->text()->text; }
    std::vector<std::string> slots() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < kSlots; ++i) out.push_back(slot(i));
        return out;
    }
    std::string continueLabel() const { return parser().continueText->text()->text; }
    // What the settings screen and the language behaviour do to reload the texts.
    void reloadTexts() {
        // The loader works on activation, so the object goes off first to make the next call a
        // real change of state.
        any("Parser")->setActive(false);
        any("Parser")->setActive(true);
    }
    // An empty optional means the key was never stored, which the tests must tell apart from a
    // stored empty string.
    std::optional<std::string> stored(std::string_view key) const { return prefs.findString(key); }
};

// Restores the run-wide "continue" text that some tests replace.
class MenuTexts : public testing::Test {
protected:
    // ContinueText is a static member and survives the scene and the MenuRun, so a replaced value
    // would reach the next test that expects "continue".
    void TearDown() override { Jezik::ContinueText = "continue"; }
};

// One start of the game: what is stored and what the device reports, then what must be stored,
// shown and logged. expectedJezik and loaded are separate because a table can be shown without its
// key being stored: "consulted_without_language" shows local_en and leaves "jezik" absent.
struct DerivationCase {
    const char* name;
    std::optional<std::string> storedJezik;
    bool storedPrviUlaz;
    const char* systemLanguage;
    std::optional<std::string> localeCode;
    std::optional<std::string> expectedJezik;
    const char* loaded;  // the table that ends up on the slots
    std::vector<std::string> localeLog;
};

// Only "SerboCroatian" leads to the locale being asked: "hr" gives local_cr, while "sr", "bs" and
// a null locale give local_sr. "hrv" is logged as "hr", so a longer code is cut before it is
// compared. Japanese ends on local_en. A stored language wins over the derived one, yet in
// "stored_beats_locale" the locale is still read and logged, because "prviUlaz" was not set.
TEST_F(MenuTexts, FirstStartDerivesTheLanguageOnce) {
    const std::string lang = "Default localization ---> Android lang: ";
    const DerivationCase cases[] = {
        {"english", {}, false, "English", "en", "local_en", "local_en", {}},
        {"croatian", {}, false, "SerboCroatian", "hr", "local_cr", "local_cr", {lang + "hr", lang + "Croatian"}},
        {"serbian", {}, false, "SerboCroatian", "sr", "local_sr", "local_sr", {lang + "sr", lang + "Serbian"}},
        {"long_code", {}, false, "SerboCroatian", "hrv", "local_cr", "local_cr", {lang + "hr", lang + "Croatian"}},
        {"bosnian", {}, false, "SerboCroatian", "bs", "local_sr", "local_sr", {lang + "bs", lang + "Serbian"}},
        {"null_locale", {}, false, "SerboCroatian", std::nullopt, "local_sr", "local_sr",
         {"Default localization ---> locale null", lang + "Serbian"}},
        {"japanese", {}, false, "Japanese", "ja", "local_en", "local_en", {}},
        {"swedish", {}, false, "Swedish", "sv", "local_sv", "local_sv", {}},
        {"chinese", {}, false, "Chinese", "zh", "local_ch", "local_ch", {}},
        {"stored_beats_system", "local_fr", false, "German", "de", "local_fr", "local_fr", {}},
        {"stored_beats_locale", "local_fr", false, "SerboCroatian", "hr", "local_fr", "local_fr",
         {lang + "hr", lang + "Croatian"}},
        {"already_consulted", "local_fr", true, "German", "de", "local_fr", "local_fr", {}},
        {"consulted_without_language", {}, true, "German", "de", std::nullopt, "local_en", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun run;
        if (c.storedJezik) run.prefs.setString("jezik", *c.storedJezik);
        if (c.storedPrviUlaz) run.prefs.setString("prviUlaz", "aaa");
        run.engine.device().systemLanguage = c.systemLanguage;
        run.engine.device().localeCode = c.localeCode;
        run.start();

        EXPECT_EQ(run.stored("jezik"), c.expectedJezik);
        EXPECT_EQ(run.stored("prviUlaz"), std::optional<std::string>("aaa"));
        // Compares the whole list, so for the cases with an empty localeLog this also proves that
        // the locale was not consulted.
        EXPECT_EQ(logLinesWith({"Default localization"}), c.localeLog);
        EXPECT_EQ(run.parser().aset, std::string("Lokalizacija/") + c.loaded);
        EXPECT_EQ(run.slot(0), shownText(c.loaded, 0));
    }
}

// The first load stores both "jezik" and "prviUlaz". On the second load the mark is already there,
// so the device's change to German has no effect and the French choice stays.
TEST_F(MenuTexts, SecondStartKeepsThePlayersChoice) {
    MenuRun run;
    run.start();
    ASSERT_EQ(run.stored("jezik"), std::optional<std::string>("local_en"));
    run.prefs.setString("jezik", "local_fr");
    run.engine.device().systemLanguage = "German";
    run.engine.device().localeCode = "de";
    run.load(0);
    EXPECT_EQ(run.stored("jezik"), std::optional<std::string>("local_fr"));
    EXPECT_EQ(run.slot(0), shippedText("local_fr", 0));
}

// Slots 0 to 15 take the table position of the same number, slot 16 repeats position 1, slot 17
// takes 36 and slot 18 takes 40. A table therefore needs 41 texts to fill them all. The continue
// label does not come from the table.
TEST_F(MenuTexts, SlotsShowTheirPositions) {
    FixtureAssets assets;
    assets.table("local_en", tableXml("p", 41));
    MenuRun run;
    run.engine.resources().setRoot(assets.root());
    run.build();
    const std::vector<std::string> expected{"p0", "p1",  "p2",  "p3",  "p4",  "p5",  "p6",  "p7", "p8",
                                            "p9", "p10", "p11", "p12", "p13", "p14", "p15", "p1", "p36", "p40"};
    EXPECT_EQ(run.slots(), expected);
    EXPECT_EQ(run.stored("tekstzamuziku"), std::optional<std::string>("p14"));
    EXPECT_EQ(run.continueLabel(), "continue");
    EXPECT_EQ(run.parser().aset, "Lokalizacija/local_en");
}

// Without a stored track, or with track 0, the label is the bare word; otherwise a space and the
// number follow. The stored word never includes the number, so whoever relabels the switch later
// can add the current one.
TEST_F(MenuTexts, MusicLabelCarriesTheStoredTrack) {
    struct Case {
        std::optional<int> music;
        const char* label;
    };
    const Case cases[] = {{std::nullopt, "Music"}, {0, "Music"}, {1, "Music 1"}, {2, "Music 2"}};
    for (const auto& c : cases) {
        MenuRun run;
        if (c.music) run.prefs.setInt("music", *c.music);
        run.build();
        EXPECT_EQ(run.slot(14), c.label);
        EXPECT_EQ(run.stored("tekstzamuziku"), std::optional<std::string>("Music"));
    }
}

TEST_F(MenuTexts, OnlyTheHowToPlaySlotIsWrapped) {
    FixtureAssets assets;
    const std::string words = "abcd efgh ijkl mnop qrst";
    assets.table("local_en", tableXml("p", 41, {{5, words}, {6, words}, {7, "aaaaaaaaaaaaaaa bbbb cccc"}}));
    MenuRun run;
    run.engine.resources().setRoot(assets.root());
    run.start();
    // The space at index 14 comes too early for the limit of 15, so the break replaces the next
    // one, at index 19. A line can thus be longer than the limit: the first has 19 characters.
    // Slots 6 and 7 also have spaces past index 14 and must stay whole.
    EXPECT_EQ(run.slot(5), "abcd efgh ijkl mnop\nqrst");
    EXPECT_EQ(run.slot(6), words);
    EXPECT_EQ(run.slot(7), "aaaaaaaaaaaaaaa bbbb cccc");
    // Breaking by count is not part of the load; called, it breaks slot 5's
    // current text after the characters at indexes 11 and 22 (the line break
    // already there counts as a character).
    EXPECT_TRUE(run.parser().SrediKineski());
    // The first piece has 12 characters, the second 11: "kl mnop", the old line break and "qrs".
    // That leaves "t" on its own.
    EXPECT_EQ(run.slot(5), "abcd efgh ij\nkl mnop\nqrs\nt");
}

// Chinese has no spaces to break at: its how-to-play text is broken by
// character count, so it stays inside its panel instead of one line running
// off the screen; every other slot and every spaced language keep the
// breaks at spaces only.
TEST_F(MenuTexts, ChineseHowToPlayIsBrokenByCharacterCount) {
    MenuRun run;
    run.prefs.setString("jezik", "local_ch");
    run.prefs.setString("prviUlaz", "aaa");
    run.build();
    const std::string shipped = shippedText("local_ch", 5);
    // With a space in the shipped text, breaking at spaces could also produce lines, and the test
    // would no longer show that breaking by count is what happened.
    ASSERT_EQ(shipped.find(' '), std::string::npos);
    const std::string shown = run.slot(5);
    EXPECT_EQ(shown, localization::wrapByCount(shipped));
    std::string joined;
    std::size_t lines = 1, longest = 0, chars = 0;
    for (char c : shown) {
        if (c == '\n') {
            ++lines;
            chars = 0;
            continue;
        }
        joined += c;
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped. For the bytes E4 B8 AD only E4 counts, since B8 and AD masked with C0 both give
        // 80.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++chars);
    }
    // With the line breaks removed the text must be the shipped one byte for byte, so no character
    // was dropped or cut in two by a break.
    EXPECT_EQ(joined, shipped);
    EXPECT_GE(lines, 3u);
    EXPECT_LE(longest, 12u);
    // Switching the language away and back gives the same lines, and a
    // spaced language is still broken at spaces.
    run.prefs.setString("jezik", "local_en");
    run.reloadTexts();
    EXPECT_EQ(run.slot(5), localization::wrapAtSpaces(shippedText("local_en", 5), 15));
    run.prefs.setString("jezik", "local_ch");
    run.reloadTexts();
    EXPECT_EQ(run.slot(5), shown);
}

TEST_F(MenuTexts, ArabicIsShapedExceptTheStoredWordAndContinue) {
    MenuRun run;
    run.prefs.setString("jezik", "local_ar");
    run.prefs.setString("prviUlaz", "aaa");
    run.prefs.setInt("music", 2);
    run.build();

    for (std::size_t i = 0; i < kSlots; ++i) {
        // Slot 5 is broken into lines before shaping and slot 14 carries the track number, so both
        // are checked separately below.
        if (i == 5 || i == 14) continue;
        EXPECT_EQ(run.slot(i), shownText("local_ar", XMLParser::kSlotPositions[i])) << "slot " << i;
    }
    // Guards the loop above: if shaping changed nothing, the comparisons there could pass on raw
    // text.
    EXPECT_NE(run.slot(0), shippedText("local_ar", 0));
    // Broken into lines in reading order, then shaped line by line.
    EXPECT_EQ(run.slot(5), eng::shapeArabic(localization::wrapAtSpaces(shippedText("local_ar", 5), 15)));
    const std::string word = shippedText("local_ar", 14);
    // The number is appended first and the whole label shaped afterwards, which turns the Latin 2
    // into the Arabic-Indic digit U+0662. The stored word stays unshaped, so a later label can be
    // put together and shaped in the same way.
    EXPECT_EQ(run.slot(14), eng::shapeArabic(word + " 2"));
    EXPECT_NE(run.slot(14).find("\u0662"), std::string::npos);
    EXPECT_EQ(run.slot(14).find('2'), std::string::npos);
    EXPECT_EQ(run.stored("tekstzamuziku"), std::optional<std::string>(word));
    EXPECT_EQ(run.continueLabel(), "continue");
}

// "jzzzz" holds the index of the language the next press will use. Press 0 loads entry 0 and
// stores 1, press 19 loads entry 19 and stores 0, and press 20, the last of the 21, loads entry 0
// again.
TEST_F(MenuTexts, TestKeyStepsThroughAllLanguagesAndWraps) {
    MenuRun run;
    run.start();
    for (int press = 0; press < 21; ++press) {
        const std::string key(localization::kTestKeyLanguages[static_cast<std::size_t>(press % 20)]);
        run.key(eng::Key::W);
        ASSERT_EQ(run.stored("jezik"), std::optional<std::string>(key)) << "press " << press;
        EXPECT_EQ(run.prefs.findInt("jzzzz"), std::optional<int>((press + 1) % 20));
        EXPECT_EQ(run.slot(0), shownText(key, 0)) << key;
    }
}

// 20 is the first index past the list, -1 lies before it. The bad value is left in the
// preferences, the language from the first start stays, and the press logs one line.
TEST_F(MenuTexts, TestKeyWithABadIndexDoesNothing) {
    for (int bad : {20, -1, 1000}) {
        MenuRun run;
        run.prefs.setInt("jzzzz", bad);
        run.start();
        // Empties the log so that the count below covers the key press alone, not the start of the
        // scene.
        eng::takeLogLines();
        run.key(eng::Key::W);
        EXPECT_EQ(run.stored("jezik"), std::optional<std::string>("local_en"));
        EXPECT_EQ(run.prefs.findInt("jzzzz"), std::optional<int>(bad));
        EXPECT_EQ(logLinesWith({"XMLParser", "jzzzz"}).size(), 1u) << bad;
    }
}

// A load in German over texts already loaded in English.
struct FailureCase {
    const char* name;
    const char* key;                     // stored "jezik" for the second load
    std::optional<std::string> german;   // the German table, if any
    std::vector<std::size_t> newSlots;   // slots that show the German text
    bool wordStored;                     // "tekstzamuziku" got the German word
    const char* reason;
};

// Slots are written in the order 0, 1, 16, 2 to 15, 17, 18, and the load stops at the first
// position the table lacks. With 10 texts, slot 16 is already German because it reuses position 1,
// while slot 10 keeps its English text. The music word is stored along with slot 14, so it turns
// German only from the 15-text table on. A malformed table changes nothing, even though its first
// text is readable.
TEST_F(MenuTexts, AFailedLoadStopsWhereTheTableFails) {
    const std::string full = tableXml("de", 41);
    const FailureCase cases[] = {
        {"missing", "local_de", std::nullopt, {}, false, "no such resource"},
        {"declaration", "local_de", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + full, {}, false,
         "does not begin with its root element"},
        {"comment_first", "local_de", "<!-- texts -->\n" + full, {}, false, "does not begin with its root element"},
        {"malformed", "local_de", "<texts><t>de0</t><t>de1</texts>", {}, false, "malformed XML"},
        {"two_texts", "local_de", tableXml("de", 2), {0, 1, 16}, false, "only 2 texts"},
        {"ten_texts", "local_de", tableXml("de", 10), {0, 1, 16, 2, 3, 4, 5, 6, 7, 8, 9}, false, "only 10 texts"},
        {"no_position_15", "local_de", tableXml("de", 15), {0, 1, 16, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         true, "no position 15"},
        // A table from before the Practice button: every other slot is set.
        {"no_practice_label", "local_de", tableXml("de", 36),
         {0, 1, 16, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, true, "no position 36"},
        // A table from before the "who is playing?" screen's title.
        {"no_picker_title", "local_de", tableXml("de", 40),
         {0, 1, 16, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17}, true, "no position 40"},
        {"key_with_slash", "sub/local_de", std::nullopt, {}, false, "not a language key"},
        {"key_with_dots", "../Lokalizacija/local_de", std::nullopt, {}, false, "not a language key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureAssets assets;
        assets.table("local_en", tableXml("en", 41));
        if (c.german) assets.table("local_de", *c.german);
        // Present on disk, but never looked up: it is no language key.
        assets.table("sub/local_de", full);
        MenuRun run;
        run.engine.resources().setRoot(assets.root());
        run.prefs.setString("prviUlaz", "aaa");
        run.build();
        // A marker: the continue label is rewritten only by a load that gets through all the
        // slots, so after each failure it must still read "before".
        run.parser().continueText->text()->text = "before";
        run.prefs.setString("jezik", c.key);
        eng::takeLogLines();
        run.reloadTexts();

        for (std::size_t i = 0; i < kSlots; ++i) {
            const bool isNew = std::find(c.newSlots.begin(), c.newSlots.end(), i) != c.newSlots.end();
            const std::string pos = std::to_string(XMLParser::kSlotPositions[i]);
            EXPECT_EQ(run.slot(i), (isNew ? "de" : "en") + pos) << "slot " << i;
        }
        EXPECT_EQ(run.stored("tekstzamuziku"), std::optional<std::string>(c.wordStored ? "de14" : "en14"));
        EXPECT_EQ(run.continueLabel(), "before");
        const auto lines = eng::takeLogLines();
        // One failure gives exactly one line, which has to name both the table asked for and the
        // reason.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"Lokalizacija/" + std::string(c.key) + "\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

// Shortening the array to 16 leaves indexes 0 to 15. Slot 16 is third in the writing order, so
// slots 0 and 1 turn German and slot 2 stays English, although slot 2 itself exists.
TEST_F(MenuTexts, AShortSlotArrayStopsTheLoadAtTheMissingSlot) {
    FixtureAssets assets;
    assets.table("local_en", tableXml("en", 41));
    assets.table("local_de", tableXml("de", 41));
    MenuRun run;
    run.engine.resources().setRoot(assets.root());
    run.prefs.setString("prviUlaz", "aaa");
    run.start();
    run.parser().Tekstovi.resize(16);
    run.prefs.setString("jezik", "local_de");
    eng::takeLogLines();
    run.reloadTexts();
    EXPECT_EQ(run.slot(0), "de0");
    EXPECT_EQ(run.slot(1), "de1");
    EXPECT_EQ(run.slot(2), "en2");
    EXPECT_EQ(logLinesWith({"Lokalizacija/local_de", "slot 16 does not exist"}).size(), 1u);
}

TEST_F(MenuTexts, DelayedReloadWaitsForTheFixedStep) {
    MenuRun run;
    run.start();
    run.prefs.setString("jezik", "local_de");
    run.frame({}, 0.001);
    const auto fixedSteps = run.engine.time().fixedStepCount;
    run.parser().startSequence(run.parser().PromeniJezikKor());
    run.frame({}, 0.001);
    // Makes sure the short frame ran no fixed step; otherwise the English text below would not
    // prove that the sequence is waiting.
    ASSERT_EQ(run.engine.time().fixedStepCount, fixedSteps);
    EXPECT_EQ(run.slot(0), shippedText("local_en", 0));
    run.frame({}, 0.02);
    ASSERT_GT(run.engine.time().fixedStepCount, fixedSteps);
    EXPECT_EQ(run.slot(0), shippedText("local_de", 0));
}

class FailingLocale final : public localization::LocaleQuery {
public:
    std::optional<std::string> defaultLanguage() const override { throw std::runtime_error("no locale service"); }
};

// The system language counts as consulted before the locale is asked, so "prviUlaz" is stored
// although the query throws, while "jezik" is not.
TEST_F(MenuTexts, AFailedLocaleQueryStopsTheLoadBeforeAnySlot) {
    MenuRun run;
    run.prefs.setString("prviUlaz", "aaa");
    run.start();
    const auto before = run.slots();
    FailingLocale failing;
    run.parser().localeQuery = &failing;
    // An empty store takes away the "prviUlaz" mark, and "SerboCroatian" is the language that
    // needs the locale; without both, the failing query would not be reached.
    eng::MemoryPrefs fresh;
    run.engine.setPrefs(fresh);
    run.engine.device().systemLanguage = "SerboCroatian";
    eng::takeLogLines();
    run.reloadTexts();
    EXPECT_EQ(run.slots(), before);
    EXPECT_EQ(fresh.findString("prviUlaz"), std::optional<std::string>("aaa"));
    EXPECT_FALSE(fresh.hasKey("jezik"));
    EXPECT_EQ(logLinesWith({"XMLParser", "no locale service"}).size(), 1u);
    // fresh is destroyed before run, so the engine must go back to run's own preferences first.
    run.engine.setPrefs(run.prefs);
}

// "izdruge2" set to 1 is what leaving the battle for the menu stores. The first frame resets it to
// 0 and reapplies the language, and the loader object must end up active again.
TEST_F(MenuTexts, ReturnFromALevelReappliesTheLanguage) {
    struct Case {
        const char* name;
        std::optional<std::string> jezik;
        std::optional<std::string> expectedJezik;
        std::size_t logged;
    };
    const Case cases[] = {
        {"stored", "local_de", "local_de", 0},
        // Nothing stored (the loader found the system language consulted
        // already): an empty key is not stored.
        {"nothing_stored", std::nullopt, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun run;
        run.prefs.setString("prviUlaz", "aaa");
        if (c.jezik) run.prefs.setString("jezik", *c.jezik);
        run.prefs.setInt("izdruge2", 1);
        run.start();
        EXPECT_EQ(run.prefs.findInt("izdruge2"), std::optional<int>(0));
        EXPECT_EQ(run.stored("jezik"), c.expectedJezik);
        EXPECT_TRUE(run.any("Parser")->activeSelf());
        EXPECT_EQ(logLinesWith({"Jezik", "no language"}).size(), c.logged);
    }
}

// brjez counts presses and returns to 0 on the 19th. The language it selects is stored only while
// "jezik" is absent, so press 1 stores local_ar and later presses leave the key alone.
TEST_F(MenuTexts, LanguageButtonStoresOnlyWhenNothingIsStored) {
    MenuRun run;
    run.prefs.setString("prviUlaz", "aaa");  // so the first load stores nothing
    run.start();
    ASSERT_FALSE(run.prefs.hasKey("jezik"));
    eng::GameObject& button = run.engine.scene().create("dugmencezajezik");
    button.setPosition({7, -4, 0});
    button.addCollider();
    run.jezik().dugmencezajezik = &button;
    // Taken after the button has been placed, since the point depends on its position.
    const eng::Vec2 at = run.screenPointOf(button);

    run.press(at);
    EXPECT_EQ(run.jezik().brjez, 1);
    EXPECT_EQ(run.stored("jezik"), std::optional<std::string>("local_ar"));
    EXPECT_EQ(run.slot(0), shownText("local_ar", 0));

    // A release does not act; further presses only reload the stored language.
    run.release(at);
    EXPECT_EQ(run.jezik().brjez, 1);
    run.prefs.setString("jezik", "local_de");
    run.press(at);
    EXPECT_EQ(run.jezik().brjez, 2);
    EXPECT_EQ(run.stored("jezik"), std::optional<std::string>("local_de"));
    EXPECT_EQ(run.slot(0), shippedText("local_de", 0));
    // 17 more taps: 2 + 17 = 19, where the counter wraps to 0.
    for (int i = 2; i < 19; ++i) run.tap(at);
    EXPECT_EQ(run.jezik().brjez, 0);
}

// The message changes only the static text; the label follows at the next load of the texts, and a
// rebuilt scene still shows it. An argument that is not a string is accepted as delivered, but
// leaves the text as it was and logs one line.
TEST_F(MenuTexts, ContinueTextComesFromTheMessageAndOutlivesTheScene) {
    MenuRun run;
    run.start();
    eng::GameObject* jezik = run.find("Jezik");
    EXPECT_TRUE(run.engine.send(jezik, "SetContinueText", std::string("Nastavi")));
    EXPECT_EQ(run.continueLabel(), "continue");
    run.reloadTexts();
    EXPECT_EQ(run.continueLabel(), "Nastavi");
    run.load(0);
    EXPECT_EQ(run.continueLabel(), "Nastavi");

    eng::takeLogLines();
    // Looks the object up again, because load(0) has rebuilt the scene since the earlier pointer
    // was taken.
    EXPECT_TRUE(run.engine.send(run.find("Jezik"), "SetContinueText", 5));
    EXPECT_EQ(Jezik::ContinueText, "Nastavi");
    EXPECT_EQ(logLinesWith({"SetContinueText"}).size(), 1u);
}

TEST_F(MenuTexts, MenuSceneHoldsTheTextObjects) {
    MenuRun run;
    run.start();
    for (std::size_t i = 0; i < kSlots; ++i) {
        eng::GameObject* o = run.parser().Tekstovi[i];
        ASSERT_NE(o, nullptr);
        // Object names count from 1 and slots from 0, so the music label in slot 14 is
        // "Tekstovi15".
        EXPECT_EQ(o->name(), "Tekstovi" + std::to_string(i + 1));
        EXPECT_FALSE(o->text()->text.empty()) << o->name();
    }
    EXPECT_EQ(run.parser().continueText->name(), "continueText");
    EXPECT_EQ(run.jezik().Parser, run.any("Parser"));
}

}  // namespace

// Hostile tables and stored values: nothing topples the loader or floods the log.
TEST_F(MenuTexts, ADeeplyNestedTableLoadsWithoutOverflowingTheStack) {
    // Deep enough that a parser or a cleanup using one call per level would risk exhausting the
    // stack.
    constexpr int kDepth = 200000;
    std::string deep;
    // Each level adds 7 characters, 3 for the opening tag and 4 for the closing one; the extra 8
    // leave room for the word in the middle.
    deep.reserve(kDepth * 7 + 8);
    for (int i = 0; i < kDepth; ++i) deep += "<b>";
    deep += "deep";
    for (int i = 0; i < kDepth; ++i) deep += "</b>";
    FixtureAssets assets;
    assets.table("local_en", tableXml("en", 41, {{0, deep}}));
    MenuRun run;
    run.engine.resources().setRoot(assets.root());
    run.build();
    EXPECT_EQ(run.slot(0), "deep");
    EXPECT_EQ(run.slot(1), "en1");
}

TEST_F(MenuTexts, InvalidUtf8IsLoggedOnceWithTheTableAndPosition) {
    const std::string broken = "br\xff" "ken \xc3(";
    const std::string xml = tableXml("en", 41, {{3, broken}, {5, broken}});
    const std::size_t at = xml.find('\xff');
    FixtureAssets assets;
    assets.table("local_en", xml);
    MenuRun run;
    run.engine.resources().setRoot(assets.root());
    eng::takeLogLines();
    run.build();
    const auto lines = logLinesWith({"invalid UTF-8"});
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("XMLParser"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"Lokalizacija/local_en\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("byte " + std::to_string(at) + " (line 5)"), std::string::npos) << lines[0];
    EXPECT_EQ(run.slot(3), broken);  // shown as it is, with replacement glyphs
}

TEST_F(MenuTexts, AHugeStoredLanguageIsQuotedShortInTheLog) {
    MenuRun run;
    run.prefs.setString("prviUlaz", "aaa");
    run.build();
    run.prefs.setString("jezik", std::string(10'000'000, 'x'));
    eng::takeLogLines();
    run.reloadTexts();
    // Runs on for a few frames so that a message repeated in each frame would show up in the total
    // below.
    run.frames(3);
    const auto lines = eng::takeLogLines();
    ASSERT_FALSE(lines.empty());
    std::size_t total = 0;
    for (const auto& l : lines) {
        EXPECT_LE(l.size(), 600u) << l.substr(0, 200);
        total += l.size();
    }
    EXPECT_LT(total, 10000u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        // The 10,000,000 characters of the key plus the 13 of "Lokalizacija/". The line gives the
        // full length although the name itself is cut.
        return l.find("10000013 bytes in all") != std::string::npos;
    }));
}
