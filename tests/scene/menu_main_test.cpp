// The main menu of the real menu scene: first-run defaults, its buttons, the
// loading overlay and the back key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/settings.hpp"
#include "menus/skripta_prva_scena.hpp"
#include "menus/swipe_skripta.hpp"
#include "scene/menu_support.hpp"
#include "state/keys.hpp"

namespace menu_tests {
namespace {

namespace keys = state::keys;

// Both loads use one store, so the second stands for a later start of the game. Values changed in
// between must survive it, including a 0, which must not be mistaken for a missing key. The
// exception is izdruge, which goes back to 0 at each load.
TEST(MainMenu, FreshInstallGetsTheDefaultsOnceAndASecondStartKeepsChanges) {
    SceneRun run;
    run.load(0);
    for (std::string_view key : keys::firstRunKeys) {
        // This has to be fatal, because the next line dereferences the optional.
        ASSERT_TRUE(run.prefs.findInt(key).has_value()) << key;
        EXPECT_EQ(*run.prefs.findInt(key), 1) << key;
    }
    // findInt tells a missing key from a stored 0, so this also proves that the key was written.
    EXPECT_EQ(run.prefs.findInt(keys::izdruge), 0);

    run.prefs.setInt(keys::tezina, 3);
    run.prefs.setInt("nivo2", 7);
    run.prefs.setInt(keys::oduzimanje, 0);
    run.prefs.setInt(keys::izdruge, 1);  // as when coming back from a level
    run.load(0);
    EXPECT_EQ(run.prefs.getInt(keys::tezina), 3);
    EXPECT_EQ(run.prefs.getInt("nivo2"), 7);
    EXPECT_EQ(run.prefs.getInt(keys::oduzimanje), 0);
    EXPECT_EQ(run.prefs.findInt(keys::izdruge), 0);
}

TEST(MainMenu, AStoreWithTheMarkerIsNeverFilledIn) {
    SceneRun run;
    // The marker alone decides: with it present, the other defaults stay out even though the store
    // is nearly empty.
    run.prefs.setInt(keys::prvi, 1);
    run.prefs.setInt(keys::tezina, 2);
    run.load(0);
    for (std::string_view key : keys::firstRunKeys) {
        if (key == keys::prvi || key == keys::tezina) continue;
        // The menu audio writes its own two keys when they are missing.
        if (key == keys::music || key == keys::zvuk) continue;
        EXPECT_FALSE(run.prefs.hasKey(key)) << key;
    }
    EXPECT_EQ(run.prefs.getInt(keys::tezina), 2);
}

class MainMenuTest : public ::testing::Test {
protected:
    // The load fills the fresh store with defaults, so each test starts on difficulty 1 with only
    // level 1 unlocked.
    void SetUp() override {
        run.load(0);
        menu = &behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran");
    }
    SceneRun run;
    menus::SkriptaPrvaScena* menu = nullptr;
};

TEST_F(MainMenuTest, PlayRefreshesTheLevelsFromTheStoreAndShowsThem) {
    auto& carousel = behaviourOn<menus::SwipeSkripta>(run, "SwipeObj");
    run.tap(*menu->DugmePlay);
    EXPECT_TRUE(shown(menu->Nivoi));
    EXPECT_FALSE(shown(&menu->gameObject()));
    // A hidden padlock means an unlocked level, and index 0 is level 1.
    EXPECT_FALSE(shown(carousel.Katanci[0]));
    EXPECT_TRUE(shown(carousel.Katanci[1]));

    // Progress won meanwhile shows at the next Play, although the carousel has
    // already started.
    run.tap(*carousel.DugmeBack);
    ASSERT_TRUE(shown(&menu->gameObject()));
    // These are written while the carousel is hidden, so only the next Play can bring them in. On
    // difficulty 1 they unlock levels 1 to 3 and give level 2 two stars, which is why Zvezdice[1]
    // is checked below.
    run.prefs.setInt("omogucen1", 3);
    run.prefs.setInt("zvezdica12", 2);
    run.tap(*menu->DugmePlay);
    EXPECT_FALSE(shown(carousel.Katanci[1]));
    EXPECT_FALSE(shown(carousel.Katanci[2]));
    EXPECT_TRUE(shown(carousel.Katanci[3]));
    const eng::GameObject* stars = carousel.Zvezdice[1];
    ASSERT_TRUE(shown(stars));
    EXPECT_TRUE(shown(stars->child(0)));
    EXPECT_TRUE(shown(stars->child(1)));
    EXPECT_FALSE(shown(stars->child(2)));
}

TEST_F(MainMenuTest, SettingsOpensTheSettingsScreenAndItsBackButtonReturns) {
    run.tap(*menu->DugmeSettings);
    EXPECT_TRUE(shown(menu->Settings));
    EXPECT_FALSE(shown(&menu->gameObject()));
    run.tap(*behaviourOn<menus::Settings>(run, "Settings").DugmeBack);
    EXPECT_FALSE(shown(menu->Settings));
    EXPECT_TRUE(shown(&menu->gameObject()));
    // The menu hides itself on the release of this very tap, so the press flag must be down again
    // by the time it returns.
    EXPECT_FALSE(menu->pritiso);
}

TEST_F(MainMenuTest, APressMadeWhileTheMenuWasHiddenDoesNotActOnItsRelease) {
    run.tap(*menu->DugmeSettings);
    ASSERT_FALSE(shown(&menu->gameObject()));
    const eng::Vec2 play = run.screenPointOf(*menu->DugmePlay);
    run.press(play);  // on the settings screen
    hold(run, play);
    eng::InputState backKey;
    // The pointer stays held in the frame of the back key, so the screens change in the middle of
    // the stroke. The later release is then right over Play, and only a press made on the menu
    // itself is lacking.
    backKey.pointerHeld = true;
    backKey.pointer = play;
    backKey.keysUp.push_back(eng::Key::Escape);
    run.frame(backKey);  // the settings screen gives way to the menu
    ASSERT_TRUE(shown(&menu->gameObject()));
    hold(run, play);
    run.release(play);
    EXPECT_FALSE(shown(menu->Nivoi));
    EXPECT_TRUE(shown(&menu->gameObject()));

    // A whole tap does open the levels, so the release above was ignored for want of a press and
    // not because the button was dead.
    run.tap(*menu->DugmePlay);
    EXPECT_TRUE(shown(menu->Nivoi));
}

TEST_F(MainMenuTest, AReleaseOnNothingOrOnAnotherObjectOnlyClearsThePress) {
    run.press(worldPoint(run, -8.5f, -4.8f));
    // A press sets the flag wherever it lands, even on the background.
    EXPECT_TRUE(menu->pritiso);
    run.release(worldPoint(run, -8.5f, -4.8f));  // only the background there
    EXPECT_FALSE(menu->pritiso);
    run.press(run.screenPointOf(*menu->DugmePlay));
    // Here the object under the release decides, whatever was pressed: from Play to Settings opens
    // the settings. The carousel differs, as it wants the same button at both ends.
    run.release(run.screenPointOf(*menu->DugmeSettings));
    EXPECT_TRUE(shown(menu->Settings));
    EXPECT_FALSE(shown(menu->Nivoi));
}

TEST_F(MainMenuTest, InterstitialReportActsOnTheOverlay) {
    struct Case {
        eng::MessageArg arg;
        bool loader, spinner, continueButton;
    };
    // Only the exact string "ima" keeps the overlay and offers Continue in place of the spinner.
    // Another string, one in capitals or a number hides the overlay. The spinner still counts as
    // shown then, because shown() ignores a hidden parent.
    const std::vector<Case> cases = {
        {std::string("ima"), true, false, true},
        {std::string(""), false, true, false},
        {std::string("nema"), false, true, false},
        {std::string("IMA"), false, true, false},
        {7, false, true, false},
    };
    for (const Case& c : cases) {
        // The overlay is put back to its waiting state for each case, since the case before has
        // changed it.
        menu->Loader->setActive(true);
        menu->spinner->setActive(true);
        menu->ContinueDugme->setActive(false);
        EXPECT_TRUE(run.engine.send(&menu->gameObject(), "ProverioInterstitial", c.arg));
        EXPECT_EQ(shown(menu->Loader), c.loader);
        EXPECT_EQ(shown(menu->spinner), c.spinner);
        EXPECT_EQ(shown(menu->ContinueDugme), c.continueButton);
    }
}

TEST_F(MainMenuTest, ContinueClosesTheOverlayWhichTakesTheTapsMeanwhile) {
    EXPECT_FALSE(shown(menu->Loader));  // hidden at start
    menu->Loader->setActive(true);
    run.engine.send(&menu->gameObject(), "ProverioInterstitial", std::string("ima"));
    // The overlay lies over the button and catches the tap. The same tap works once Continue has
    // closed it.
    run.tap(*menu->DugmePlay);  // under the overlay
    EXPECT_FALSE(shown(menu->Nivoi));
    run.tap(*menu->ContinueDugme);
    EXPECT_FALSE(shown(menu->Loader));
    run.tap(*menu->DugmePlay);
    EXPECT_TRUE(shown(menu->Nivoi));
}

TEST_F(MainMenuTest, TheBackKeyQuitsFromTheMenuOnly) {
    run.tap(*menu->DugmePlay);
    run.key(eng::Key::Escape);  // the carousel's back
    EXPECT_TRUE(shown(&menu->gameObject()));
    EXPECT_FALSE(run.engine.quitRequested());
    run.tap(*menu->DugmeSettings);
    run.key(eng::Key::Escape);  // the settings screen's back
    EXPECT_TRUE(shown(&menu->gameObject()));
    EXPECT_FALSE(run.engine.quitRequested());

    // An open overlay does not hold back the key: the menu underneath still quits.
    menu->Loader->setActive(true);
    run.key(eng::Key::Escape);
    EXPECT_TRUE(run.engine.quitRequested());
}

}  // namespace
}  // namespace menu_tests
