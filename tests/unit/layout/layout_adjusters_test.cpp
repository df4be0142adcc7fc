// Screen fitting: backgrounds, corner pinning, the battle's placement by
// aspect ratio and texture-atlas rectangles.

#include <gtest/gtest.h>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "layout/layout_adjusters.hpp"

using namespace eng;

namespace {

// A screen size in pixels, width first; the expected values in the tests come from the ratio w /
// h.
struct Screen {
    int w, h;
};

// One engine per test, with logging kept off stderr while the test runs and switched back on by
// the destructor, so the setting does not leak into later tests.
struct LayoutTest : ::testing::Test {
    LayoutTest() { setLogToStderr(false); }
    ~LayoutTest() override { setLogToStderr(true); }
    // Brings a scene up in the order the adjusters need: the screen size goes in first because
    // they work from it, loadScene only requests the load, applyPendingLoad carries it out, and
    // one frame with empty input lets per-frame work run before the test looks at the objects.
    void run(Screen s, SceneFactory f) {
        engine.setScreenSize(s.w, s.h);
        engine.registerScene(0, std::move(f));
        engine.loadScene(0);
        engine.applyPendingLoad();
        engine.frame({});
    }
    // Declared before engine because members are initialised in declaration order and engine's
    // initialiser uses it.
    MemoryPrefs prefs;
    Engine engine{prefs};
};

// The threshold includes the ratio 2 itself: 2160 / 1080 = 2 gives 1.21 on all three axes, while
// one pixel less, 2159 / 1080 = 1.999, leaves the scale at 1.
TEST_F(LayoutTest, BackgroundGrowsOnlyWhenWidthIsTwiceTheHeight) {
    for (auto [s, scale] : {std::pair{Screen{2400, 1080}, 1.21f}, {Screen{1920, 1080}, 1.0f},
                            {Screen{2160, 1080}, 1.21f}, {Screen{2159, 1080}, 1.0f}}) {
        MemoryPrefs p;
        Engine e(p);
        e.setScreenSize(s.w, s.h);
        e.registerScene(0, [](Scene& sc) { sc.create("Bg").addBehaviour<layout::AdjustScaleBackground>(); });
        e.loadScene(0);
        e.applyPendingLoad();
        // No frame has run at this point, so the scale must already be set once the load is
        // applied.
        EXPECT_EQ(e.find("Bg")->localScale(), (Vec3{scale, scale, scale})) << s.w << "x" << s.h;
    }
}

// The view reaches 5 units above the centre and 5 times the aspect ratio to the side. At 1920x1080
// that is 8.889 units, so the pin lands at x = 8.389 and y = 4.5. The depth of -2 set beforehand
// must survive, since pinning changes x and y only.
TEST_F(LayoutTest, PinnedObjectSitsHalfAUnitInsideTheTopRightCorner) {
    run({1920, 1080}, [](Scene& sc) {
        auto& o = sc.create("Pause");
        o.setLocalPosition({0, 0, -2});
        o.addBehaviour<layout::PoravnajDesno>();
    });
    Vec3 p = engine.find("Pause")->position();
    EXPECT_NEAR(p.x, 1920.0f / 1080.0f * 5 - 0.5f, 1e-4);
    EXPECT_NEAR(p.y, 4.5f, 1e-4);
    EXPECT_FLOAT_EQ(p.z, -2);
}

TEST_F(LayoutTest, CornerPinsFollowTheCameraOnEveryShape) {
    // Both corners, on shapes narrower and wider than 16:9, with the camera's
    // fixed height and with a scene that keeps a minimum width.
    struct Case {
        Screen s;
        float minWidth;
        float halfW, halfH;
    };
    // A minWidth of 0 keeps the half height at 5. In the last case a 4:3 screen would then show
    // only 13.33 units across, less than 17.8, so the view grows until its half width is 8.9 and
    // its half height becomes 0.75 * 8.9 = 6.675. The pins have to follow that larger view.
    const Case cases[] = {{{1024, 768}, 0, 1024.0f / 768 * 5, 5},
                          {{2560, 1080}, 0, 2560.0f / 1080 * 5, 5},
                          {{1024, 768}, 17.8f, 8.9f, 768.0f / 1024 * 8.9f}};
    for (const Case& c : cases) {
        MemoryPrefs p;
        Engine e(p);
        e.setScreenSize(c.s.w, c.s.h);
        // Capturing c by reference works because the scene is loaded, and the engine destroyed,
        // within the same loop iteration.
        e.registerScene(0, [&](Scene& sc) {
            sc.minVisibleWidth = c.minWidth;
            sc.create("Right").addBehaviour<layout::PoravnajDesno>();
            sc.create("Left").addBehaviour<layout::PoravnajLevo>();
        });
        e.loadScene(0);
        e.applyPendingLoad();
        EXPECT_NEAR(e.find("Right")->position().x, c.halfW - 0.5f, 1e-4) << c.s.w << "x" << c.s.h;
        EXPECT_NEAR(e.find("Right")->position().y, c.halfH - 0.5f, 1e-4) << c.s.w << "x" << c.s.h;
        EXPECT_NEAR(e.find("Left")->position().x, -c.halfW + 0.5f, 1e-4) << c.s.w << "x" << c.s.h;
        EXPECT_NEAR(e.find("Left")->position().y, c.halfH - 0.5f, 1e-4) << c.s.w << "x" << c.s.h;
    }
}

// Each step to a narrower band moves everything half a unit towards the centre: objects placed
// from the left gain 0.5 in x and Pauza loses 0.5. The 1690x1000 row fixes which side of the edge
// 1.69 belongs to.
TEST_F(LayoutTest, BattlePlacementFollowsTheAspectRatioBands) {
    struct Case {
        Screen s;
        float geekX, geeX, leteciX, pauzaX;
    };
    const Case cases[] = {
        {{1920, 1080}, -1.7f, -7.5f, -0.5f, 7.5f},  // 16:9
        {{1690, 1000}, -1.2f, -7.0f, 0.0f, 7.0f},   // exactly 1.69 falls in the second band
        {{1600, 1000}, -1.2f, -7.0f, 0.0f, 7.0f},
        {{1500, 1000}, -0.7f, -6.5f, 0.5f, 6.5f},
        {{1024, 768}, -0.2f, -6.0f, 1.0f, 6.0f},  // 4:3
    };
    for (const Case& c : cases) {
        MemoryPrefs p;
        Engine e(p);
        e.setScreenSize(c.s.w, c.s.h);
        e.registerScene(0, [](Scene& sc) {
            auto& r = sc.create("Rezolucije").addBehaviour<layout::Rezolucije>();
            // The pointers are filled in after the behaviour has been added, so placement has to
            // read them later, during the load or the frame that follows.
            r.Geek = &sc.create("Geek");
            r.Gee = &sc.create("Gee");
            r.leteci = &sc.create("leteci");
            r.leteciR = &sc.create("leteciR");
            r.leteciRR = &sc.create("leteciRR");
            r.Pauza = &sc.create("Pauza");
        });
        e.loadScene(0);
        e.applyPendingLoad();
        e.frame({});
        EXPECT_EQ(e.find("Geek")->position(), (Vec3{c.geekX, -1, 0})) << c.s.w;
        EXPECT_EQ(e.find("Gee")->position(), (Vec3{c.geeX, -1, 0})) << c.s.w;
        for (auto* n : {"leteci", "leteciR", "leteciRR"}) EXPECT_EQ(e.find(n)->position(), (Vec3{c.leteciX, 0, 0}));
        EXPECT_EQ(e.find("Pauza")->position(), (Vec3{c.pauzaX, 4.8f, 0})) << c.s.w;
    }
}

// The rectangle's pixels are divided by the atlas size. For Quad, 1024 / 2048 = 0.5 and (1024 +
// 512) / 2048 = 0.75 across, with 512 / 2048 = 0.25 up. Quad1 works on a scale of 1800: 900 / 1800
// = 0.5, 1350 / 1800 = 0.75 and 180 / 1800 = 0.1.
TEST_F(LayoutTest, AtlasRectangleSetsTextureCoordinatesAndRemovesItself) {
    run({1920, 1080}, [](Scene& sc) {
        auto& o = sc.create("Quad");
        o.addRenderer();
        auto& b = o.addBehaviour<layout::SkriptaZaBoje>();
        b.pocetnaX = 1024;
        b.pocetnaY = 0;
        b.velicinaX = 512;
        b.velicinaY = 512;
        auto& o1 = sc.create("Quad1");
        o1.addRenderer();
        auto& b1 = o1.addBehaviour<layout::SkriptaZaBoje1>();
        // pocetnaY is left at its default here, and the expected v of 0 in the first corner
        // depends on that default being 0.
        b1.pocetnaX = 900;
        b1.velicinaX = 450;
        b1.velicinaY = 180;
    });
    // This is the second frame, after the one inside run; the behaviour must be gone by its end,
    // while the coordinates it wrote stay on the renderer.
    engine.frame({});
    auto* quad = engine.find("Quad");
    const auto& uv = quad->renderer()->uv;
    // The four corners run along u first and then v: low-low, high-low, low-high, high-high.
    EXPECT_EQ(uv[0], (Vec2{0.5f, 0}));
    EXPECT_EQ(uv[1], (Vec2{0.75f, 0}));
    EXPECT_EQ(uv[2], (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(uv[3], (Vec2{0.75f, 0.25f}));
    EXPECT_TRUE(quad->behaviours().empty());
    const auto& uv1 = engine.find("Quad1")->renderer()->uv;
    EXPECT_EQ(uv1[0], (Vec2{0.5f, 0}));
    EXPECT_EQ(uv1[3], (Vec2{0.75f, 0.1f}));
}

}  // namespace
