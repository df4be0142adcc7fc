// The frame's draw list: what shows, in which order, and each item's
// rectangle, texture coordinates, mirroring and text placement, read as
// plain data (the renderers' own tests look at the pixels).

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "eng/draw_list.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "support/overlay_draws.hpp"

namespace {

using Kind = eng::DrawItem::Kind;

using testing_support::OverlayDraws;

// Makes an object at a local position, relative to the parent if there is one, with a 2 x 2
// picture that covers a 36 pixel square on this test's screen. Callers use the returned reference
// to add a text, change the renderer or hang children below it while the scene is being built.
eng::GameObject& sprite(eng::Scene& s, const std::string& name, eng::Vec3 at, eng::GameObject* parent = nullptr) {
    auto& o = s.create(name, parent);
    o.setLocalPosition(at);
    auto& r = o.addRenderer();
    r.texture = "pic";
    r.size = {2, 2};
    return o;
}

// A 320 x 180 screen: 18 pixels a world unit, the world's origin at (160, 90).
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        // Logging to stderr is a process-wide switch, so the destructor has to turn it back on for
        // tests outside this fixture.
        eng::setLogToStderr(false);
        engine.setScreenSize(320, 180);
    }
    ~DrawListTest() override { eng::setLogToStderr(true); }
    // Registers the factory under index 0 again on each call, so a table-driven test can build one
    // scene after another on the same engine. applyPendingLoad must come before the frame: a
    // requested load otherwise waits for the end of a frame, and the overlay would then be drawn
    // from the previous scene.
    void build(eng::SceneFactory f) {
        engine.registerScene(0, std::move(f));
        engine.loadScene(0);
        engine.applyPendingLoad();
        engine.frame(eng::FrameInput{});  // the overlay is drawn during a frame
        list.build(engine);
    }
    // "sprite NAME", "text NAME" or "overlay N" for each item, in order.
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (const eng::DrawItem& d : list.items()) {
            if (d.kind == Kind::Overlay) {
                // An overlay item's id is a running number from 1 stored as a pointer, so it is
                // converted and must not be dereferenced. The id of a sprite or text points to its
                // GameObject, which has to be alive when this is called.
                out.push_back("overlay " + std::to_string(reinterpret_cast<std::uintptr_t>(d.id)));
                continue;
            }
            auto* o = static_cast<const eng::GameObject*>(d.id);
            out.push_back((d.kind == Kind::Sprite ? "sprite " : "text ") + o->name());
        }
        return out;
    }

    // Declared before the engine because the engine's constructor takes it, and members are
    // initialised in declaration order.
    eng::MemoryPrefs prefs;
    eng::Engine engine{prefs};
    eng::DrawList list;
};

// Depth decides first: z = 4 (far), 1 (walker), 0 (parent, child, later), -3 (near), as the camera
// looks towards larger z. Among equals at z = 0 the scene's tree order decides, parent before
// child before the next root.
TEST_F(DrawListTest, FarToNearInSceneOrderAmongEqualsThenTheOverlay) {
    eng::GameObject* walker = nullptr;
    build([&](eng::Scene& s) {
        // Created first on purpose: its two draws must still come after the scene's items,
        // whatever the place of their object.
        auto& overlay = s.create("overlay").addBehaviour<OverlayDraws>();
        overlay.draws = {{"a", 0, 0, 10, 10}, {"b", 5, 5, 10, 10}};
        sprite(s, "near", {0, 0, -3}).addText().text = "7";  // its sprite, then its text
        auto& parent = sprite(s, "parent", {1, 0, 0});
        sprite(s, "later", {2, 0, 0});
        sprite(s, "child", {3, 0, 0}, &parent);  // made after "later", but before it in scene order
        sprite(s, "far", {0, 1, 4});
        walker = &sprite(s, "walker", {-2, 0, 1});

        // Nothing made from here on may reach the list. Each object has one reason to be left out:
        // an inactive parent, a disabled renderer, an empty text, a place off screen, a zero width
        // or a disabled text.
        auto& off = s.create("switchedOff");
        sprite(s, "hidden", {0, 0, 0}, &off);
        off.setActive(false);
        sprite(s, "disabled", {0, 0, 0}).renderer()->enabled = false;
        s.create("noText").addText().text = "";
        // Its left edge is at x = 11, which is pixel 160 + 11 * 18 = 358 on a screen 320 wide.
        sprite(s, "beyondTheRight", {12, 0, 0});  // 9 units of world either side
        sprite(s, "noWidth", {0, 0, 0}).renderer()->size = {0, 2};
        auto& silent = s.create("disabledText").addText();
        silent.text = "x";
        silent.enabled = false;
    });
    EXPECT_EQ(order(), (std::vector<std::string>{"sprite far", "sprite walker", "sprite parent", "sprite child",
                                                 "sprite later", "sprite near", "text near", "overlay 1",
                                                 "overlay 2"}));

    // Stepping nearer than the rest moves it to the end of the scene's items.
    walker->setLocalPosition({-2, 0, -5});
    // No frame is run in between: build reads the new position straight from the object, and
    // starts the list afresh, so each item still appears once. The overlay draws of the last frame
    // are kept.
    list.build(engine);
    EXPECT_EQ(order(), (std::vector<std::string>{"sprite far", "sprite parent", "sprite child", "sprite later",
                                                 "sprite near", "text near", "sprite walker", "overlay 1",
                                                 "overlay 2"}));
}

// For "moved, widened" the centre is at 160 + 18 = 178, the width is 2 * 1.5 * 18 = 54, and so the
// left edge is 178 - 27 = 151. A negative scale leaves the rectangle's size positive and swaps the
// texture coordinates of that axis instead.
TEST_F(DrawListTest, PicturesCarryTheirRectangleTextureCoordinatesAndMirroring) {
    using UV = std::array<eng::Vec2, 4>;
    // Corner order is bottom left, bottom right, top left, top right, with v counting upwards, the
    // reverse of the draw item's texTop and texBottom.
    const UV whole{eng::Vec2{0, 0}, eng::Vec2{1, 0}, eng::Vec2{0, 1}, eng::Vec2{1, 1}};
    const UV topRight{eng::Vec2{0.5f, 0.5f}, eng::Vec2{1, 0.5f}, eng::Vec2{0.5f, 1}, eng::Vec2{1, 1}};
    struct Case {
        const char* what;
        eng::Vec3 at, scale;
        UV uv;
        eng::DrawRect want;
        float left, right, top, bottom;
        bool mirrorX, mirrorY;
        // The size the whole picture would have at this scale: the shown size divided by the shown
        // share, 36 / 0.5 = 72 for a quarter.
        double pictureW, pictureH;
    } cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, whole, {142, 72, 36, 36}, 0, 1, 0, 1, false, false, 36, 36},
        {"moved, widened", {1, 0, 0}, {1.5f, 0.5f, 1}, whole, {151, 81, 54, 18}, 0, 1, 0, 1, false, false, 54, 18},
        {"negative x scale", {0, 0, 0}, {-1, 1, 1}, whole, {142, 72, 36, 36}, 1, 0, 0, 1, true, false, 36, 36},
        {"negative y scale", {0, 0, 0}, {1, -1, 1}, whole, {142, 72, 36, 36}, 0, 1, 1, 0, false, true, 36, 36},
        // v counts down the picture's rows: the top half is rows 0 to 0.5;
        // the whole picture is twice the shown part's size.
        {"a quarter", {0, 0, 0}, {1, 1, 1}, topRight, {142, 72, 36, 36}, 0.5f, 1, 0, 0.5f, false, false, 72, 72},
        {"a quarter, mirrored", {0, 0, 0}, {-1, 1, 1}, topRight, {142, 72, 36, 36}, 1, 0.5f, 0, 0.5f, true, false,
         72, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build([&](eng::Scene& s) {
            auto& o = sprite(s, "it", c.at);
            o.setLocalScale(c.scale);
            o.renderer()->uv = c.uv;
            o.renderer()->color = {0.2f, 0.4f, 0.6f, 0.8f};
        });
        // A failed ASSERT leaves the whole test, not just this case, which keeps the index below
        // from reading an empty list.
        ASSERT_EQ(list.items().size(), 1u);
        const eng::DrawItem& d = list.items()[0];
        EXPECT_EQ(d.name, "pic");
        EXPECT_FLOAT_EQ(d.screen.x, c.want.x);
        EXPECT_FLOAT_EQ(d.screen.y, c.want.y);
        EXPECT_FLOAT_EQ(d.screen.w, c.want.w);
        EXPECT_FLOAT_EQ(d.screen.h, c.want.h);
        EXPECT_FLOAT_EQ(d.texLeft, c.left);
        EXPECT_FLOAT_EQ(d.texRight, c.right);
        EXPECT_FLOAT_EQ(d.texTop, c.top);
        EXPECT_FLOAT_EQ(d.texBottom, c.bottom);
        EXPECT_EQ(d.mirrorX, c.mirrorX);
        EXPECT_EQ(d.mirrorY, c.mirrorY);
        EXPECT_DOUBLE_EQ(d.pictureWidth, c.pictureW);
        EXPECT_DOUBLE_EQ(d.pictureHeight, c.pictureH);
        EXPECT_FLOAT_EQ(d.tint.b, 0.6f);
        EXPECT_FLOAT_EQ(d.tint.a, 0.8f);
    }
}

TEST_F(DrawListTest, OverlayDrawsRunFromTheirCornerAndNegativeSizesMirror) {
    build([](eng::Scene& s) {
        auto& b = s.create("overlay").addBehaviour<OverlayDraws>();
        // The first draw starts at the bottom right corner and runs back by 160 and 90, so it
        // covers 160..320 by 90..180, mirrored both ways. The last one ends at x = -50 + 40 = -10,
        // before the screen begins.
        b.draws = {{"fade", 320, 180, -160, -90}, {"", 10, 20, 30, 40}, {"gone", -50, 0, 40, 10}};
    });
    ASSERT_EQ(list.items().size(), 2u) << "the draw wholly left of the screen is left out";
    const eng::DrawItem& m = list.items()[0];
    EXPECT_EQ(m.name, "fade");
    EXPECT_FLOAT_EQ(m.screen.x, 160);
    EXPECT_FLOAT_EQ(m.screen.y, 90);
    EXPECT_FLOAT_EQ(m.screen.w, 160);
    EXPECT_FLOAT_EQ(m.screen.h, 90);
    EXPECT_TRUE(m.mirrorX && m.mirrorY);
    EXPECT_FLOAT_EQ(m.texLeft, 1);
    EXPECT_FLOAT_EQ(m.texTop, 1);
    // The picture's size stays positive although the draw's own size is negative; the mirroring is
    // told by the flags and coordinates alone.
    EXPECT_DOUBLE_EQ(m.pictureWidth, 160);
    EXPECT_DOUBLE_EQ(m.pictureHeight, 90);
    const eng::DrawItem& plain = list.items()[1];
    EXPECT_TRUE(plain.name.empty()) << "no texture: a plain rectangle";
    EXPECT_FALSE(plain.mirrorX || plain.mirrorY);
    EXPECT_FLOAT_EQ(plain.screen.x, 10);
    EXPECT_FLOAT_EQ(plain.screen.h, 40);
    EXPECT_FLOAT_EQ(plain.tint.r, 1);
    EXPECT_NE(m.id, plain.id);
}

// The anchor point is the object's position, (160 + 18, 90 - 18) = (178, 72), and is not shifted
// for the Right anchor. Line height is characterSize * |scale y| * 18, so 0.5 * 2 * 18 = 18.
// Stretch is scale x over |scale y|, and keeps the sign of x: -4 / 2 = -2.
TEST_F(DrawListTest, TextsSitOnTheirAnchorAtTheirLineHeight) {
    struct Case {
        const char* what;
        eng::Vec3 scale;
        float characterSize;
        // The one-pixel limit applies before rounding: 0.05 * 18 = 0.9 would round to 1, yet gives
        // no item.
        bool shown;
        int lineHeight;
        float stretch;
        bool mirrorX, mirrorY;
    } cases[] = {
        {"plain", {2, 2, 1}, 0.5f, true, 18, 1, false, false},
        {"stretched and mirrored", {-4, 2, 1}, 0.5f, true, 18, -2, true, false},
        {"upside down", {2, -2, 1}, 0.5f, true, 18, 1, false, true},
        {"rounded line height", {1, 1, 1}, 0.75f, true, 14, 1, false, false},  // 13.5 px
        {"under a pixel a line", {1, 1, 1}, 0.05f, false, 0, 0, false, false},
        {"squashed flat", {2, 0, 1}, 0.5f, false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build([&](eng::Scene& s) {
            auto& o = s.create("label");
            o.setLocalPosition({1, 1, 0});
            o.setLocalScale(c.scale);
            auto& t = o.addText();
            t.text = "3 + 4";
            t.characterSize = c.characterSize;
            t.anchor = eng::TextAnchor::Right;
            t.bold = true;
        });
        ASSERT_EQ(list.items().size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        const eng::DrawItem& d = list.items()[0];
        EXPECT_EQ(d.kind, Kind::Text);
        EXPECT_EQ(d.name, "3 + 4");
        EXPECT_FLOAT_EQ(d.at.x, 178);
        EXPECT_FLOAT_EQ(d.at.y, 72);
        EXPECT_EQ(d.lineHeight, c.lineHeight);
        EXPECT_FLOAT_EQ(d.stretch, c.stretch);
        EXPECT_EQ(d.mirrorX, c.mirrorX);
        EXPECT_EQ(d.mirrorY, c.mirrorY);
        EXPECT_EQ(d.anchor, eng::TextAnchor::Right);
        EXPECT_TRUE(d.bold);
    }
}

// Between 64 and 128 the steps are 16 apart, so 100 becomes 112; from 256 they are 64 apart, so
// 257 becomes 320. Small sizes keep a step of 16, which is why 17 goes to 32 and not 20, and
// 16.0004 is close enough to 16 to stay. The limit wins over the step, and must be applied before
// converting to int, since 1e12 does not fit in one.
TEST(RasterStep, RoundsUpToAQuarterOfThePowerOfTwo) {
    struct Case {
        double px;
        int limit, want;
    } cases[] = {
        {0.2, 4096, 16}, {16, 4096, 16},   {16.0004, 4096, 16}, {17, 4096, 32},      {100, 4096, 112},
        {256, 4096, 256}, {257, 4096, 320}, {1000, 4096, 1024},  {9000, 4096, 4096}, {300, 100, 100}, {1e12, 4096, 4096},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::rasterStep(c.px, c.limit), c.want) << c.px;
}

}  // namespace
