// The settings screen of the real menu scene: crosses and masks from the
// store, the toggles, tabs, difficulty, language button and leaving.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "arabic_shaper.hpp"
#include "menus/settings.hpp"
#include "menus/skripta_prva_scena.hpp"
#include "scene/menu_support.hpp"

namespace menu_tests {
namespace {

using Field = eng::GameObject* menus::Settings::*;

// Loads the menu on a store that holds the marker "prvi" and the given values
// (so no first-run default is written), and opens the settings screen.
menus::Settings& openSettings(SceneRun& run, const std::map<std::string, int>& values = {},
                              std::optional<std::string> jezik = std::nullopt) {
    // The marker has to be stored before the load, or the first-run defaults would fill the keys
    // that a test wants missing. A jezik left out stays missing too, which is not the same as an
    // empty string.
    run.prefs.setInt("prvi", 1);
    for (const auto& [k, v] : values) run.prefs.setInt(k, v);
    if (jezik) run.prefs.setString("jezik", *jezik);
    run.load(0);
    run.tap(*behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran").DugmeSettings);
    // The reference points into the scene held by run, so it must not outlive run or a reload. The
    // check after it is not fatal because a fatal one needs a function that returns void.
    auto& set = behaviourOn<menus::Settings>(run, "Settings");
    EXPECT_TRUE(shown(&set.gameObject()));
    run.frame();  // the screen's first frame
    return set;
}

std::string label(const menus::Settings& set) { return set.imejezikatext->text()->text; }

TEST(SettingsScreen, CrossesAndMasksFollowTheStoreWhenItFirstOpens) {
    struct Case {
        const char* what;
        std::map<std::string, int> store;
        // Shown or not: the crosses of division, multiplication, subtraction,
        // vibration, music, sound effects; the masks of easy, normal, hard.
        std::vector<bool> expected;
    };
    // Music is the odd one: 1 and 2 count as on, while 0 and 3 show the cross. Sound effects show
    // no cross in the last two cases although "zvuk" is not given, because the menu audio writes
    // that key when it is missing. A difficulty of 7 leaves the same masks as easy does.
    const std::vector<Case> cases = {
        {"everything on, easy",
         {{"deljenje", 1}, {"mnozenje", 1}, {"oduzimanje", 1}, {"vibr", 1}, {"music", 1}, {"zvuk", 1}, {"tezina", 1}},
         {false, false, false, false, false, false, false, true, true}},
        {"only exactly 1 is on; music 2 is on",
         {{"deljenje", 0}, {"mnozenje", 2}, {"oduzimanje", 1}, {"vibr", 5}, {"music", 2}, {"zvuk", 0}, {"tezina", 2}},
         {true, true, false, true, false, true, true, false, true}},
        {"missing keys read as off; music off; hard",
         {{"music", 0}, {"tezina", 3}},
         {true, true, true, true, true, false, true, true, false}},
        {"a difficulty outside 1..3 leaves the scene's masks",
         {{"music", 3}, {"tezina", 7}},
         {true, true, true, true, true, false, false, true, true}},
    };
    const std::vector<Field> fields = {
        &menus::Settings::IksicDivision, &menus::Settings::IksicMultiplication, &menus::Settings::IksicSubstraction,
        &menus::Settings::IksicVibration, &menus::Settings::IksicMusic, &menus::Settings::IksicSoundEffects,
        &menus::Settings::MaskaEasy, &menus::Settings::MaskaNormal, &menus::Settings::MaskaHard,
    };
    for (const Case& c : cases) {
        // Each case needs a run of its own, since the crosses are read from the store only when
        // the screen first opens.
        SceneRun run;
        auto& set = openSettings(run, c.store);
        // fields and expected are matched by index, so a new entry has to go in the same place in
        // both lists.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const eng::GameObject* o = set.*fields[i];
            EXPECT_EQ(shown(o), c.expected[i]) << c.what << ": " << o->name();
        }
    }
}

TEST(SettingsScreen, CrossesAreSetOnlyAtTheFirstOpening) {
    SceneRun run;
    auto& set = openSettings(run, {{"deljenje", 1}});
    ASSERT_FALSE(shown(set.IksicDivision));
    run.key(eng::Key::Escape);
    // The store changes while the screen is closed, and the second opening still shows the cross
    // as the first one set it.
    run.prefs.setInt("deljenje", 0);
    run.tap(*behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran").DugmeSettings);
    EXPECT_FALSE(shown(set.IksicDivision));
}

// The button and cross are pointers to members, so one table serves the separate Settings object
// of every run. Where onMathTab is set, the test has to open that tab before it can tap the
// button.
struct Toggle {
    Field button;
    Field cross;
    const char* key;
    bool onMathTab;
};
const std::vector<Toggle> kToggles = {
    {&menus::Settings::DugmeVibration, &menus::Settings::IksicVibration, "vibr", false},
    {&menus::Settings::DugmeSubstraction, &menus::Settings::IksicSubstraction, "oduzimanje", true},
    {&menus::Settings::DugmeMultiplication, &menus::Settings::IksicMultiplication, "mnozenje", true},
    {&menus::Settings::DugmeDivision, &menus::Settings::IksicDivision, "deljenje", true},
};

TEST(SettingsScreen, TheFirstTapOnAMissingKeyWritesOffAndKeepsTheCross) {
    for (const Toggle& t : kToggles) {
        SceneRun run;
        auto& set = openSettings(run);
        if (t.onMathTab) run.tap(*set.DugmeMath);
        ASSERT_FALSE(run.prefs.hasKey(t.key));
        EXPECT_TRUE(shown(set.*t.cross)) << t.key;
        // The cross and the tap read a missing key differently. The cross takes it as off and is
        // shown, while the tap takes it as on and writes 0, so nothing visible changes. The second
        // tap writes 1 and hides the cross, and the third writes 0 and shows it again.
        const std::vector<std::pair<int, bool>> taps = {{0, true}, {1, false}, {0, true}};
        for (auto [value, cross] : taps) {
            run.tap(*(set.*t.button));
            EXPECT_EQ(run.prefs.findInt(t.key), value) << t.key;
            EXPECT_EQ(shown(set.*t.cross), cross) << t.key;
        }
    }
}

TEST(SettingsScreen, AnyNonZeroValueCountsAsOnForTheTap) {
    for (const Toggle& t : kToggles) {
        SceneRun run;
        auto& set = openSettings(run, {{t.key, 2}});
        if (t.onMathTab) run.tap(*set.DugmeMath);
        EXPECT_TRUE(shown(set.*t.cross)) << t.key;  // not exactly 1
        // The stored 2 is not 1, so the cross is already shown, but the tap sees a value other
        // than 0 and switches it off. The cross therefore stays as it was.
        run.tap(*(set.*t.button));
        EXPECT_EQ(run.prefs.findInt(t.key), 0) << t.key;
        EXPECT_TRUE(shown(set.*t.cross)) << t.key;
    }
}

TEST(SettingsScreen, TabsSwapTheirContentsAndBringTheirPanelToTheFront) {
    SceneRun run;
    auto& set = openSettings(run);
    // No tab has been tapped yet: the screen opens on the general one.
    EXPECT_TRUE(shown(set.General1));
    EXPECT_FALSE(shown(set.Math2));
    run.tap(*set.DugmeMath);
    EXPECT_FALSE(shown(set.General1));
    EXPECT_TRUE(shown(set.Math2));
    // Both panels move on each switch, one to its front place and the other to its back place, so
    // the pair never shares a depth setting.
    EXPECT_EQ(set.TablaMath->position(), menus::Settings::kMathFront);
    EXPECT_EQ(set.TablaGeneral->position(), menus::Settings::kGeneralBack);
    run.tap(*set.DugmeGeneral);
    EXPECT_TRUE(shown(set.General1));
    EXPECT_FALSE(shown(set.Math2));
    EXPECT_EQ(set.TablaMath->position(), menus::Settings::kMathBack);
    EXPECT_EQ(set.TablaGeneral->position(), menus::Settings::kGeneralFront);
}

TEST(SettingsScreen, DifficultyButtonsStoreTheChoiceAndMaskTheOthers) {
    SceneRun run;
    auto& set = openSettings(run, {{"tezina", 1}});
    // The difficulty buttons can be tapped only while the math tab is open.
    run.tap(*set.DugmeMath);
    struct Case {
        Field button;
        int tezina;
        bool easy, normal, hard;
    };
    // The order starts at Hard because the store holds 1, so every tap has to change the value.
    // The chosen difficulty is the one without a mask.
    const std::vector<Case> cases = {
        {&menus::Settings::DugmeHard, 3, true, true, false},
        {&menus::Settings::DugmeNormal, 2, true, false, true},
        {&menus::Settings::DugmeEasy, 1, false, true, true},
    };
    for (const Case& c : cases) {
        run.tap(*(set.*c.button));
        EXPECT_EQ(run.prefs.getInt("tezina"), c.tezina);
        EXPECT_EQ(shown(set.MaskaEasy), c.easy) << c.tezina;
        EXPECT_EQ(shown(set.MaskaNormal), c.normal) << c.tezina;
        EXPECT_EQ(shown(set.MaskaHard), c.hard) << c.tezina;
    }
}

TEST(SettingsScreen, ATapOnNoControlChangesNothing) {
    SceneRun run;
    auto& set = openSettings(run, {{"tezina", 2}, {"vibr", 1}});
    // The snapshot is taken after the load, which may itself add the audio keys.
    const auto store = run.prefs.all();
    // The bottom left corner holds no control; the tab panel below the
    // language button's hit area has no collider.
    for (eng::Vec2 at : {worldPoint(run, -8.5f, -4.8f), worldPoint(run, 6.5f, -4.3f)}) {
        run.tap(at);
        EXPECT_EQ(run.prefs.all(), store);
        EXPECT_TRUE(shown(&set.gameObject()));
        EXPECT_TRUE(shown(set.General1));
        EXPECT_FALSE(shown(set.IksicVibration));
        EXPECT_EQ(set.TablaGeneral->position(), menus::Settings::kGeneralFront);
    }
}

TEST(SettingsScreen, TheLanguageButtonStepsThroughTheCycleAndRefreshesTheLabel) {
    // The label holds the text in its shaped form, so the expected string goes through the same
    // shaper before it is compared.
    const std::string arabic = eng::shapeArabic("\u0627\u0644\u0639\u0631\u0628\u064a\u0629");
    struct Case {
        std::optional<std::string> stored;
        std::string labelAtOpen, next, labelAfter;
    };
    // A missing key acts like "local_en". "local_vm" ends the cycle and wraps round to English.
    // "local_sv" has a label but steps to "local_fr", just as the unknown key does.
    const std::vector<Case> cases = {
        {std::nullopt, "English", "local_fr", "Fran\u00e7ais"},
        {"local_en", "English", "local_fr", "Fran\u00e7ais"},
        {"local_vm", "Vi\u1ec7t", "local_en", "English"},
        {"local_sv", "Slovensk\u00fd", "local_fr", "Fran\u00e7ais"},
        {"local_cr", "Hrvatski", "local_ar", arabic},
        {"local_ar", arabic, "local_ch", "\u6f22\u8a9e"},
        // An unknown key leaves the label as the scene set it.
        {"local_xx", "", "local_fr", "Fran\u00e7ais"},
    };
    for (const Case& c : cases) {
        SceneRun run;
        auto& set = openSettings(run, {}, c.stored);
        const std::string what = c.stored.value_or("missing");
        EXPECT_EQ(label(set), c.labelAtOpen) << what;
        run.tap(*set.DugmeJezik);
        EXPECT_EQ(run.prefs.getString("jezik"), c.next) << what;
        // The tap stores the new key at once, but the label follows later, so for a moment the two
        // disagree. A test that reads the label has to let some time pass first, here a tenth of a
        // second.
        EXPECT_EQ(label(set), c.labelAtOpen) << what << ": refreshed only after a moment";
        run.seconds(0.1);
        EXPECT_EQ(label(set), c.labelAfter) << what;
    }
}

// Counts the activations of the text loader's object.
class ActivationCounter : public eng::BehaviourOf<ActivationCounter> {
public:
    static constexpr std::string_view kClassName = "ActivationCounter";
    // The count is a running total, so the test compares it with a value taken just before the
    // tap.
    void onEnable() override { ++enables; }
    int enables = 0;
};

TEST(SettingsScreen, TheLanguageButtonReloadsTheTextsByShowingTheLoaderAgain) {
    for (bool loaderShown : {true, false}) {
        SceneRun run;
        auto& set = openSettings(run);
        // The test supplies its own object as the loader and hands it to the screen through
        // set.Parser, so that activations can be counted on it.
        eng::GameObject& parser = run.engine.scene().create("Parser");
        auto& counter = parser.addBehaviour<ActivationCounter>();
        parser.setActive(loaderShown);
        set.Parser = &parser;
        // This has to come after setActive above, whose own activation must not be counted as the
        // button's.
        const int before = counter.enables;
        run.tap(*set.DugmeJezik);
        EXPECT_TRUE(parser.activeSelf()) << loaderShown;
        // A loader already shown has to be switched off and on again to be activated once more,
        // while a hidden one only needs switching on. Either way there is exactly one new
        // activation.
        EXPECT_EQ(counter.enables, before + 1) << loaderShown;
    }
}

TEST(SettingsScreen, TheLabelShowsTheStoredLanguageAtEveryOpening) {
    SceneRun run;
    auto& set = openSettings(run, {}, "local_de");
    EXPECT_EQ(label(set), "Deutsch");
    run.key(eng::Key::Escape);
    run.prefs.setString("jezik", "local_it");
    run.tap(*behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran").DugmeSettings);
    // Unlike the crosses, the label is read from the store again at each opening, and without the
    // delay that follows a tap on the language button.
    EXPECT_EQ(label(set), "Italiano");
}

TEST(SettingsScreen, BackKeyAndATapInOneFrameLeaveBeforeTheTapIsResolved) {
    SceneRun run;
    auto& set = openSettings(run, {{"tezina", 1}});
    run.tap(*set.DugmeMath);
    // The tap is resolved after the screen has gone, so its ray no longer
    // finds the Hard button; nor does the menu act on that release.
    run.press(run.screenPointOf(*set.DugmeHard));
    // The release and the back key arrive in the same frame, which is the case under test. Two
    // separate frames would let one be handled before the other was known.
    releaseWithBackKey(run, run.screenPointOf(*set.DugmeHard));
    EXPECT_FALSE(shown(&set.gameObject()));
    EXPECT_TRUE(shown(set.PrvaSlika));
    // A tap that still found Hard would have stored 3.
    EXPECT_EQ(run.prefs.getInt("tezina"), 1);
    // The menu appears under the pointer in this frame, and it must take neither the release as a
    // tap on Play nor the back key as a wish to quit.
    EXPECT_FALSE(shown(run.any("Nivoi")));
    EXPECT_FALSE(run.engine.quitRequested());
}

TEST(SettingsScreen, TheBackButtonReturnsToTheMenu) {
    SceneRun run;
    auto& set = openSettings(run);
    const auto store = run.prefs.all();
    run.tap(*set.DugmeBack);
    EXPECT_FALSE(shown(&set.gameObject()));
    EXPECT_TRUE(shown(set.PrvaSlika));
    // PrvaSlika is the object that other tests find by this name, so hiding or showing it is
    // hiding or showing the main menu.
    EXPECT_EQ(set.PrvaSlika->name(), "PrviEkran");
    EXPECT_EQ(run.prefs.all(), store);
}

}  // namespace
}  // namespace menu_tests
