// The music switch's label in Arabic on both scenes: at start and after every
// tap of the switch it is shaped, with its digit written as the text loader
// writes it (an Arabic-Indic digit), never the raw word and a Latin digit.

#include <gtest/gtest.h>

#include <string>

#include "arabic_shaper.hpp"
#include "audio/skripta_za_zvuke.hpp"
#include "menus/skripta_prva_scena.hpp"
#include "scene/battle_fixture.hpp"
#include "scene/menu_support.hpp"
#include "support/text_fixture.hpp"

namespace {

using testing_support::SceneRun;
using testing_support::shippedText;
using battle_test::storeLevel;

const std::string kArabicOne = "\u0661", kArabicTwo = "\u0662";

std::string menuLabel(SceneRun& run) { return run.any("Tekstovi15")->text()->text; }
std::string battleLabel(SceneRun& run) { return run.any("Tekstovi3")->text()->text; }

// Re-applies the menu's texts the way the settings screen does, and returns
// what the loader itself writes on the music label.
std::string loaderLabel(SceneRun& run) {
    eng::GameObject* parser = run.any("Parser");
    parser->setActive(false);
    parser->setActive(true);
    return menuLabel(run);
}

void startArabic(SceneRun& run, int music) {
    run.prefs.setInt("prvi", 1);
    run.prefs.setString("prviUlaz", "aaa");
    run.prefs.setString("jezik", "local_ar");
    run.prefs.setInt("music", music);
    run.prefs.setInt("zvuk", 1);
}

TEST(ArabicMusicLabel, TheMenuShowsItAsTheLoaderWritesItAtStartAndAfterEverySwitch) {
    SceneRun run;
    startArabic(run, 1);
    run.load(0);
    const std::string word = shippedText("local_ar", 14);
    ASSERT_EQ(run.prefs.getString("tekstzamuziku"), word) << "the store keeps the unshaped word";

    EXPECT_EQ(menuLabel(run), eng::shapeArabic(word + " 1"));
    EXPECT_NE(menuLabel(run).find(kArabicOne), std::string::npos);
    EXPECT_EQ(menuLabel(run), loaderLabel(run));

    auto& z = menu_tests::behaviourOn<audio::SkriptaZaZvuke>(run, "SkriptaZaZvuke");
    run.tap(*menu_tests::behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran").DugmeSettings);
    run.frame();
    // 1 -> 2 -> off -> 1: the loader writes the same label for tracks 1 and 2.
    run.tap(*z.DugmeMuzika);
    ASSERT_EQ(run.prefs.getInt("music"), 2);
    const std::string two = menuLabel(run);
    EXPECT_NE(two.find(kArabicTwo), std::string::npos) << two;
    EXPECT_EQ(two.find('2'), std::string::npos) << two;
    EXPECT_EQ(two, loaderLabel(run));

    run.tap(*z.DugmeMuzika);
    ASSERT_EQ(run.prefs.getInt("music"), 0);
    EXPECT_EQ(menuLabel(run), eng::shapeArabic(word + " "));
    EXPECT_NE(menuLabel(run), word + " ") << "shaped, not the raw word";

    run.tap(*z.DugmeMuzika);
    ASSERT_EQ(run.prefs.getInt("music"), 1);
    EXPECT_EQ(menuLabel(run), eng::shapeArabic(word + " 1"));
    EXPECT_EQ(menuLabel(run), loaderLabel(run));
}

TEST(ArabicMusicLabel, TheBattleShowsItShapedAtStartAndAfterEverySwitch) {
    SceneRun run;
    startArabic(run, 2);
    run.load(0);  // the menu's loader stores the music word
    const std::string word = run.prefs.getString("tekstzamuziku");
    ASSERT_EQ(word, shippedText("local_ar", 14));
    const std::string loaderTwo = menuLabel(run);
    storeLevel(run.prefs, 1, 1);
    run.load(1);

    EXPECT_EQ(battleLabel(run), loaderTwo) << "the same label as the menu's loader writes";
    EXPECT_NE(battleLabel(run).find(kArabicTwo), std::string::npos);

    run.any("HolderPauza")->setActive(true);
    const eng::Vec2 at = run.screenPointOf(*run.any("DugmeMusic"));
    struct Step {
        int music;
        const char* suffix;
        const std::string* digit;
    };
    for (Step s : {Step{0, " ", nullptr}, Step{1, " 1", &kArabicOne}, Step{2, " 2", &kArabicTwo}}) {
        run.press(at);
        ASSERT_EQ(run.prefs.getInt("music"), s.music);
        EXPECT_EQ(battleLabel(run), eng::shapeArabic(word + s.suffix)) << s.music;
        EXPECT_NE(battleLabel(run), word + s.suffix) << s.music;
        if (s.digit) {
            EXPECT_NE(battleLabel(run).find(*s.digit), std::string::npos) << s.music;
        }
    }
}

TEST(ArabicMusicLabel, OtherLanguagesKeepTheWordAndALatinDigit) {
    SceneRun run;
    startArabic(run, 1);
    run.prefs.setString("jezik", "local_de");
    run.load(0);
    EXPECT_EQ(menuLabel(run), shippedText("local_de", 14) + " 1");
    storeLevel(run.prefs, 1, 1);
    run.load(1);
    EXPECT_EQ(battleLabel(run), shippedText("local_de", 14) + " 1");
}

}  // namespace
