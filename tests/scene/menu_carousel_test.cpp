// The level carousel of the real menu scene: padlocks and stars from the
// store, dragging, settling, the page buttons, the page indicator, starting a
// level and going back.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "menus/skripta_prva_scena.hpp"
#include "menus/swipe_detector.hpp"
#include "menus/swipe_skripta.hpp"
#include "scene/menu_support.hpp"
#include "state/keys.hpp"

namespace menu_tests {
namespace {

using menus::carousel::kRestY;

// Each test gets its own scene run, and with it its own store. The pointers menu and c are null
// until open() has run, so every test calls it first. The helpers then place the holder or feed
// pointer frames, and the tests read back the holder's x, the fields of the carousel, the scene
// index and the store.
class CarouselTest : public ::testing::Test {
protected:
    // Loads the menu on a fresh store, stores the given values over the
    // first-run defaults and opens the carousel.
    void open(const std::map<std::string, int>& values = {}) {
        // The load comes first because it fills a fresh store with the first-run defaults; the
        // given values go in after it and win. They still reach the screen, since the tap on Play
        // below makes the carousel read the store again.
        run.load(0);
        for (const auto& [k, v] : values) run.prefs.setInt(k, v);
        menu = &behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran");
        c = &behaviourOn<menus::SwipeSkripta>(run, "SwipeObj");
        run.tap(*menu->DugmePlay);
        run.frame();
        // A fatal assertion in a helper ends only open(), not the test that called it.
        ASSERT_TRUE(shown(c->NivoiRoot));
    }
    float holderX() const { return c->HolderNivoi->position().x; }
    // Places the holder on a page, as if it had settled there.
    void onPage(float x) {
        // The position is set directly, without a stroke, so the frame after it is what lets the
        // carousel react, for example by moving its dot.
        c->HolderNivoi->setPosition({x, kRestY, 0});
        run.frame();
    }
    eng::Vec2 at(const eng::GameObject* o) const { return run.screenPointOf(*o); }
    // The drag surface between the first two columns of the top row.
    eng::Vec2 surface() const { return worldPoint(run, -1.5f, 1.2f); }
    // Presses at `from` and holds while the pointer moves `dx` world units
    // in `frames` even steps.
    void drag(eng::Vec2 from, float dx, int frames) {
        run.press(from);
        // World units become pixels per frame: -2 units in 4 frames moves the pointer half a unit
        // to the left each frame. frames must not be zero, and the pointer is still held on
        // return, so the caller has to release it.
        const float step = dx * run.engine.pixelsPerUnit() / frames;
        for (int i = 1; i <= frames; ++i) hold(run, {from.x + step * i, from.y});
    }
    void settle() { run.seconds(5); }

    SceneRun run;
    menus::SkriptaPrvaScena* menu = nullptr;
    menus::SwipeSkripta* c = nullptr;
};

TEST_F(CarouselTest, AFreshStoreUnlocksOnlyLevelOneWithNoStars) {
    open();
    EXPECT_EQ(c->tezinaStr, "nivo1");
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(shown(c->Katanci[i]), i > 0) << "padlock of level " << i + 1;
        EXPECT_EQ(shown(c->Zvezdice[i]), i == 0) << "stars of level " << i + 1;
        // shown() reads only the object's own flag, so under a hidden parent a star passes only if
        // it is switched off itself.
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(shown(c->Zvezdice[i]->child(k)));
    }
    // The name matters because a press on a padlock leaves it in c->rez, where the drag test looks
    // for it.
    EXPECT_EQ(c->Katanci[4]->name(), "Katanac");
}

TEST_F(CarouselTest, ShowsTheBestStarsOfTheStoredDifficulty) {
    // The first digit after "zvezdica" is the difficulty and the rest is the level, so
    // "zvezdica21" is level 1 of difficulty 2. Three stars on level 6 must stay hidden because
    // only five levels are unlocked. "zvezdica15" and "omogucen1" belong to difficulty 1 and must
    // not leak in: level 5 has no key of its own here and shows no stars.
    open({{"tezina", 2}, {"omogucen2", 5}, {"zvezdica21", 3}, {"zvezdica22", 2}, {"zvezdica23", 1},
          {"zvezdica24", 0}, {"zvezdica26", 3}, {"zvezdica15", 3}, {"omogucen1", 30}});
    EXPECT_EQ(c->tezinaStr, "nivo2");
    const std::vector<int> stars = {3, 2, 1, 0, 0};
    for (int i = 0; i < 30; ++i) {
        const bool unlocked = i < 5;
        EXPECT_EQ(shown(c->Katanci[i]), !unlocked) << "level " << i + 1;
        ASSERT_EQ(shown(c->Zvezdice[i]), unlocked) << "level " << i + 1;
        // This also keeps stars[i] in range, as the list covers the five unlocked levels only.
        if (!unlocked) continue;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(shown(c->Zvezdice[i]->child(k)), k < stars[i]) << "level " << i + 1 << " star " << k;
    }
}

TEST_F(CarouselTest, ADifficultyOutsideOneToThreeUnlocksLevelOneAndStoresNoCurrentLevel) {
    // Every pass reloads the menu on the same store, and open() points menu and c at the new
    // objects. Nine unlocked levels on difficulty 1 show that its progress is not used as a
    // fallback.
    for (int tezina : {0, 4, -1}) {
        open({{"tezina", tezina}, {"omogucen1", 9}});
        EXPECT_EQ(c->tezinaStr, "");
        for (int i = 0; i < 30; ++i) EXPECT_EQ(shown(c->Katanci[i]), i > 0) << tezina << " level " << i + 1;
        // Comparing the whole store shows that the tap wrote no key at all, although the battle
        // scene did load.
        const auto before = run.prefs.all();
        run.tap(*c->nivoi[0]);
        EXPECT_EQ(run.engine.sceneIndex(), 1) << tezina;
        EXPECT_EQ(run.prefs.all(), before) << tezina;
    }
}

TEST_F(CarouselTest, ATappedLevelBecomesTheCurrentLevelAndTheBattleStarts) {
    open({{"tezina", 3}, {"omogucen3", 12}});
    // The clock is stopped first, so that finding 1 at the end proves that starting a level sets
    // the time scale.
    run.engine.setTimeScale(0);
    run.tap(*c->nivoi[2]);
    // The key ends in the difficulty and the value is the level: nivoi[2] is level 3. The key of
    // difficulty 1 keeps its first-run value.
    EXPECT_EQ(run.prefs.getInt("nivo3"), 3);
    EXPECT_EQ(run.prefs.getInt("nivo1"), 1);
    EXPECT_EQ(run.engine.sceneIndex(), 1);
    EXPECT_EQ(run.engine.timeScale(), 1.0f);
}

TEST_F(CarouselTest, AReleaseOverAnotherButtonThanThePressedOneStartsNothing) {
    open({{"omogucen1", 4}});
    struct Case {
        const char* what;
        eng::Vec2 press, release;
    };
    // These are screen points taken with the holder on page 0. They hold only while it is there,
    // which is why each pass ends with settle(). The last two cases release on the level pressed
    // in the second, so a press remembered from an earlier stroke would start it.
    const std::vector<Case> cases = {
        {"another level", at(c->nivoi[2]), at(c->nivoi[3])},
        {"the surface, after a press on a level", at(c->nivoi[3]), surface()},
        {"a level pressed earlier, from the surface", surface(), at(c->nivoi[3])},
        {"a level pressed earlier, from a padlock", at(c->Katanci[6]), at(c->nivoi[3])},
    };
    onPage(0);
    for (const Case& k : cases) {
        run.press(k.press);
        run.release(k.release);
        ASSERT_EQ(run.engine.sceneIndex(), 0) << k.what;
        settle();
    }
    EXPECT_EQ(run.prefs.getInt("nivo1"), 1);
}

TEST_F(CarouselTest, DraggingFromALevelButtonLeavesTheHolderAndItsReleaseStartsTheLevel) {
    open({{"omogucen1", 5}});
    drag(at(c->nivoi[2]), -3, 10);
    EXPECT_EQ(holderX(), 0);
    // The pointer comes back before the release, so press and release are over the same button, as
    // a start requires.
    hold(run, at(c->nivoi[2]));
    run.release(at(c->nivoi[2]));
    EXPECT_EQ(run.prefs.getInt("nivo1"), 3);
    EXPECT_EQ(run.engine.sceneIndex(), 1);
}

TEST_F(CarouselTest, DraggingFromAPadlockOrTheSurfaceMovesTheHolderWithThePointer) {
    open();
    for (eng::Vec2 from : {at(c->Katanci[7]), surface()}) {
        onPage(0);
        run.press(from);
        ASSERT_TRUE(c->rez == "Katanac" || c->rez == "HolderNivoi") << c->rez;
        float last = holderX();
        // The pointer goes 3 units left at once: the holder follows at 30
        // units a second, never more than 2.5 behind where it was.
        for (int i = 0; i < 10; ++i) {
            hold(run, {from.x - 3 * run.engine.pixelsPerUnit(), from.y});
            // Half a unit a frame is 30 units a second at 60 frames a second. Three units take six
            // such frames, so ten are enough to arrive.
            EXPECT_LE(last - holderX(), 0.5f + 1e-4f);
            last = holderX();
        }
        EXPECT_NEAR(holderX(), -3, 1e-4);
        EXPECT_FLOAT_EQ(c->HolderNivoi->position().y, kRestY);
        run.release(from);  // over a padlock or the surface: no level
        EXPECT_EQ(run.engine.sceneIndex(), 0);
        settle();
    }
}

TEST_F(CarouselTest, TheDraggedHolderIsPutBackOnTheFrameItCrossesTheOuterPages) {
    open();
    struct Case {
        float page, dx;
    };
    for (const Case& k : {Case{0, 3}, Case{-40, -3}}) {
        onPage(k.page);
        const eng::Vec2 from = surface();
        run.press(from);
        for (int i = 1; i <= 10; ++i) {
            hold(run, {from.x + k.dx * run.engine.pixelsPerUnit() * i / 10, from.y});
            // The check runs on every frame, not just after the release, so the holder may not
            // stray past the edge even for one frame.
            EXPECT_EQ(c->HolderNivoi->position(), (eng::Vec3{k.page, kRestY, 0})) << "page " << k.page << " frame " << i;
        }
        run.release(from);
    }
}

TEST_F(CarouselTest, AFlickCarriesToTheNextPageAndASlowDragSettlesBack) {
    open();
    // Quickly 2 units left: the flick carries on to page 2.
    drag(surface(), -2, 4);
    EXPECT_LT(c->speed, -0.75f);
    run.release(surface());
    EXPECT_TRUE(c->vrati);
    // Two units of travel leave the holder far nearer to page 1, so only the speed of the stroke
    // can have chosen -20.
    EXPECT_EQ(c->SliderKonacna.x, -20);
    // The dot moves on while the holder is still on its way.
    bool dotSeenMovingEarly = false;
    // The cap of 600 frames makes a snap that never ends fail the check on vrati below instead of
    // hanging the test.
    for (int i = 0; i < 600 && c->vrati; ++i) {
        run.frame();
        // The dot changes over at -10, halfway between the pages, and its middle place has x 0.
        // The window stops at -19 so that a dot moving only on arrival does not count.
        if (holderX() < -10 && holderX() > -19)
            dotSeenMovingEarly = dotSeenMovingEarly || c->PunaTacka->position().x == 0.0f;
    }
    EXPECT_TRUE(dotSeenMovingEarly);
    EXPECT_FALSE(c->vrati);
    EXPECT_EQ(c->rez, "");
    EXPECT_NEAR(holderX(), -20, 0.001);
    EXPECT_NEAR(c->HolderNivoi->position().y, kRestY, 1e-5);

    // Slowly 3 units right from page 2, then a pause: back to page 2.
    drag(surface(), 3, 60);
    // This is where the drag ended, 3 units right of the surface point. Holding still there brings
    // the speed to 0, so the release is no flick and the holder, about 3 units off page 2, returns
    // to it.
    for (int i = 0; i < 10; ++i) hold(run, worldPoint(run, 1.5f, 1.2f));
    EXPECT_EQ(c->speed, 0);
    run.release(worldPoint(run, 1.5f, 1.2f));
    settle();
    EXPECT_NEAR(holderX(), -20, 0.001);
}

// A finger's stroke on a phone: it touches the drag surface and moves `dx`
// world units along in `seconds`, its moves reaching the game `eventsPerSecond`
// times a second (not one each frame), then rests `rest` seconds and lifts.
// The frames come every `frameDt` seconds.
struct Stroke {
    const char* what;
    float page;  // where the holder rests before
    float dx, seconds;
    double eventsPerSecond, frameDt;
    float rest;
    float settles;  // the page it settles on
};

TEST_F(CarouselTest, AStrokeTurnsOnePageWhateverItsSpeedAndLengthAndASlowDragFollowsTheFinger) {
    open();
    const std::vector<Stroke> strokes = {
        {"a long quick swipe to the left", 0, -9, 0.3f, 60, 1.0 / 60, 0, -20},
        {"a swipe across the screen", 0, -16, 0.25f, 60, 1.0 / 60, 0, -20},
        {"the same at 120 frames a second", 0, -16, 0.25f, 120, 1.0 / 120, 0, -20},
        {"a long quick swipe from page 2", -20, -12, 0.35f, 60, 1.0 / 60, 0, -40},
        {"a long quick swipe back from page 3", -40, 9, 0.3f, 60, 1.0 / 60, 0, -20},
        {"a long quick swipe back from page 2", -20, 12, 0.35f, 60, 1.0 / 60, 0, 0},
        {"a short flick", 0, -2, 0.07f, 60, 1.0 / 60, 0, -20},
        {"a slow drag", 0, -6.4f, 0.8f, 60, 1.0 / 60, 0, -20},
        {"a slow drag whose moves come 50 times a second", 0, -6.4f, 0.8f, 50, 1.0 / 60, 0, -20},
        {"a slow drag back whose moves come 45 times a second", -40, 6.4f, 0.8f, 45, 1.0 / 60, 0, -20},
        {"a slow drag at 120 frames a second", -20, 6.4f, 0.8f, 60, 1.0 / 120, 0, 0},
        {"a slow drag that stops before it lifts", 0, -6.4f, 0.8f, 60, 1.0 / 60, 0.3f, 0},
        {"a slow drag past the band that stops", 0, -8, 1.0f, 60, 1.0 / 60, 0.3f, -20},
        {"a slow drag of most of a page that stops", -40, 18, 2.0f, 60, 1.0 / 60, 0.3f, -20},
    };
    const float ppu = run.engine.pixelsPerUnit();
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.what);
        onPage(s.page);
        settle();
        // From the side the finger leaves, so that it stays on the screen.
        const eng::Vec2 from = worldPoint(run, s.dx < 0 ? 5.5f : -5.5f, 1.2f);
        auto frameWith = [&](eng::TouchPhase phase, float along) {
            eng::InputState in;
            in.touches.push_back({0, phase, {from.x + along * ppu, from.y}});
            run.frame(in, s.frameDt);
        };
        frameWith(eng::TouchPhase::Began, 0);
        ASSERT_TRUE(c->rez == "HolderNivoi" || c->rez == "Katanac") << c->rez;
        double t = 0, lastEvent = 0;
        float along = 0;
        while (t < s.seconds) {
            t += s.frameDt;
            // The latest of the finger's moves since the last frame, if any came.
            const double event = std::floor(std::min(t, double(s.seconds)) * s.eventsPerSecond) / s.eventsPerSecond;
            const bool moved = event > lastEvent || (t >= s.seconds && along != s.dx);
            if (moved) {
                lastEvent = event;
                along = t >= s.seconds ? s.dx : s.dx * static_cast<float>(event / s.seconds);
            }
            frameWith(moved ? eng::TouchPhase::Moved : eng::TouchPhase::Stationary, along);
        }
        for (double r = 0; r < s.rest; r += s.frameDt) frameWith(eng::TouchPhase::Stationary, along);
        // A drag slower than the holder's own pace has it under the finger.
        if (std::fabs(s.dx) / s.seconds < 20) {
            EXPECT_NEAR(holderX(), s.page + s.dx, 0.6f);
        }
        frameWith(eng::TouchPhase::Ended, along);
        EXPECT_EQ(c->SliderKonacna.x, s.settles);
        settle();
        EXPECT_NEAR(holderX(), s.settles, 0.001);
        EXPECT_NEAR(c->HolderNivoi->position().y, kRestY, 1e-5);
    }
}

TEST_F(CarouselTest, APressWhileSettlingStopsTheHolderWhereItIs) {
    open();
    drag(surface(), -2, 4);
    run.release(surface());
    run.frames(10);
    const float x = holderX();
    // Both bounds make sure that the holder is between pages, as otherwise there would be no snap
    // to stop.
    ASSERT_LT(x, -2);
    ASSERT_GT(x, -19);
    run.press(at(c->DugmeBack));
    EXPECT_FALSE(c->vrati);
    run.frames(30);  // no release yet: the holder stays put
    EXPECT_NE(holderX(), -20);
}

TEST_F(CarouselTest, PageButtonsStepOnePageAndTheSnapKeepsIt) {
    open();
    struct Case {
        float from;
        bool right;
        float to;
    };
    const std::vector<Case> cases = {
        {0, true, -20}, {-20, true, -40}, {-40, true, -40},
        {-40, false, -20}, {-20, false, 0}, {0, false, 0},
    };
    for (const Case& k : cases) {
        onPage(k.from);
        run.tap(*(k.right ? c->DugmeDesno : c->DugmeLevo));
        // The position is exact right after the tap, so the button moves the holder at once rather
        // than by a glide. At either end the button leaves it in place.
        EXPECT_EQ(c->HolderNivoi->position(), (eng::Vec3{k.to, kRestY, 0}))
            << (k.right ? "right" : "left") << " from " << k.from;
        settle();
        EXPECT_NEAR(holderX(), k.to, 0.001) << (k.right ? "right" : "left") << " from " << k.from;
    }
}

TEST_F(CarouselTest, PageIndicatorFollowsTheHolder) {
    open();
    // The dot changes at the midpoints between pages, -10 and -30, and each is tested 0.1 to
    // either side.
    const std::vector<std::pair<float, float>> cases = {{0, -0.795f}, {-9.9f, -0.795f}, {-10.1f, 0},
                                                        {-29.9f, 0},  {-30.1f, 0.803f}, {-40, 0.803f}};
    for (auto [x, dotX] : cases) {
        onPage(x);
        EXPECT_EQ(c->PunaTacka->position(), (eng::Vec3{dotX, -4.076f, -0.2f})) << "holder at " << x;
    }
}

TEST_F(CarouselTest, BackKeyAndBackButtonReturnToTheMenuStoringNothing) {
    open({{"omogucen1", 4}});
    const auto before = run.prefs.all();
    run.key(eng::Key::Escape);
    EXPECT_TRUE(shown(&menu->gameObject()));
    EXPECT_FALSE(shown(c->NivoiRoot));
    run.tap(*menu->DugmePlay);
    ASSERT_TRUE(shown(c->NivoiRoot));
    run.tap(*c->DugmeBack);
    EXPECT_TRUE(shown(&menu->gameObject()));
    EXPECT_FALSE(shown(c->NivoiRoot));
    EXPECT_EQ(run.prefs.all(), before);
    // The menu quits on the same key, so the Escape that closed the carousel must not have reached
    // it as well.
    EXPECT_FALSE(run.engine.quitRequested());
}

TEST_F(CarouselTest, ATouchFlickPagesTheHolderWithTheDetectorLeftOff) {
    open();
    const auto& detectorObject = *run.any("SwipeDetector");
    // With the detector's object inactive, the paging below has to come from the carousel itself.
    EXPECT_FALSE(detectorObject.activeSelf());
    EXPECT_EQ(detectorObject.getBehaviour<menus::SwipeDetector>()->HolderZaNivoi, c->HolderNivoi);

    const eng::Vec2 from = surface();
    const float ppu = run.engine.pixelsPerUnit();
    auto touch = [&](eng::TouchPhase phase, float dx) {
        eng::InputState in;
        // Only the touch is filled in and the pointer fields keep their defaults. Offsets count
        // from the first contact, not from the previous frame.
        in.touches.push_back({0, phase, {from.x + dx * ppu, from.y}});
        run.frame(in);
    };
    touch(eng::TouchPhase::Began, 0);
    for (int i = 1; i <= 4; ++i) touch(eng::TouchPhase::Moved, -0.5f * i);
    touch(eng::TouchPhase::Ended, -2);
    settle();
    EXPECT_NEAR(c->HolderNivoi->position().x, -20, 0.001);
    EXPECT_NEAR(c->HolderNivoi->position().y, kRestY, 1e-5);
}

}  // namespace
}  // namespace menu_tests
