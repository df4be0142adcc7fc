/*
 * Draws small scenes into memory and compares single pixels, ink boxes or whole frames. A test
 * builds its scene through SceneHost, lets a frame run, has the renderer present the engine's
 * state and reads the result with lastFrame. The first half checks what is drawn: places, depth,
 * tint, texture coordinates, overlay, text and missing pictures. The second half checks how little
 * is drawn, by counting drawn pixels, frames and rasterised pictures, and by comparing a renderer
 * that draws changes with one that draws everything.
 */
#if defined(SUMSIEGE_HAVE_SDL)
#include <gtest/gtest.h>

#include <algorithm>

#include "sdl/scene_renderer.hpp"
#include "sdl_support.hpp"
#include "support/overlay_draws.hpp"

namespace {

using namespace sdl_test;

using testing_support::OverlayDraws;

// Makes an object with a renderer and returns it for further changes. The position is local, so
// under a parent it counts from there; the size is in world units before any scale.
eng::GameObject& sprite(eng::Scene& s, const std::string& name, const std::string& texture, eng::Vec3 at,
                        eng::Vec2 size = {2, 2}, eng::GameObject* parent = nullptr) {
    auto& o = s.create(name, parent);
    o.setLocalPosition(at);
    auto& r = o.addRenderer();
    r.texture = texture;
    r.size = size;
    return o;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drivers are chosen before the renderer is made, and the pictures are written before
        // anything can ask for them. Taking the log lines here lets a test count its own messages.
        useDummyDrivers();
        eng::setLogToStderr(false);
        eng::takeLogLines();
        assets.solid("red", "#ff0000");
        assets.solid("blue", "#0000ff");
        assets.solid("white", "#ffffff");
        assets.quarters("quarters");
        renderer = sdl::SceneRenderer::offscreen(assets.root());
    }
    void TearDown() override { eng::setLogToStderr(true); }

    // Runs one engine frame and then presents by hand, so it works without a presenter set on the
    // engine. If no frame comes back the test is marked as failed and goes on with an empty image.
    sdl::Image shoot(SceneHost& host) {
        host.frame();
        renderer->present(host.engine);
        auto img = renderer->lastFrame();
        EXPECT_TRUE(img.has_value());
        return img ? *img : sdl::Image{};
    }
    // Projects a world point and cuts it to a whole pixel. It passes z = 0 even for sprites at
    // other depths, so it counts on depth deciding the order and not the place.
    static std::uint32_t worldPixel(const sdl::Image& img, const eng::Engine& e, float x, float y) {
        eng::Vec2 p = e.worldToScreen({x, y, 0});
        return img.at(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Declared before the renderer and so destroyed after it: the folder is there for as long as
    // the renderer may read from it.
    TempAssets assets;
    std::unique_ptr<sdl::SceneRenderer> renderer;
};

TEST_F(RendererTest, SpritesLandWhereTheWorldFrameSaysNearerOverFarther) {
    // The smaller z is nearer. The red sprite is created first and still hides the blue one behind
    // it, so creation order decides only where z is equal.
    SceneHost host([](eng::Scene& s) {
        sprite(s, "red", "red", {-4, 0, 0});
        sprite(s, "fartherBlue", "blue", {-4, 0, 1});  // created later but farther: hidden
        sprite(s, "farBack", "blue", {4, 3, 5});
        sprite(s, "nearWhite", "white", {5, 3, -1}, {2, 2});  // overlaps farBack on its right half
        sprite(s, "sameZFirst", "red", {0, -3, 0});
        sprite(s, "sameZSecond", "blue", {0.5f, -3, 0});  // equal z: later in scene order on top
        auto& wide = sprite(s, "wide", "white", {-4, 3.5f, 0}, {1, 1});
        wide.setLocalScale({3, 1, 1});
    });
    sdl::Image img = shoot(host);
    const eng::Engine& e = host.engine;
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);

    // The points lie just inside or outside an edge. The red sprite covers x from -5 to -3, so
    // -4.9 is red and -5.2 is empty; the wide one is 3 units across and ends at -2.5, between -2.7
    // and -2.3.
    struct Probe {
        float x, y;
        std::uint32_t want;
        const char* what;
    } probes[] = {
        {-4, 0, 0xFFFF0000, "red sprite centre"},
        {-4.9f, 0.9f, 0xFFFF0000, "red sprite corner"},
        {-5.2f, 0, kBlack, "left of the red sprite"},
        {4, 0, kBlack, "empty screen"},
        {3.5f, 3, 0xFF0000FF, "farther sprite where nothing is nearer"},
        {4.5f, 3, 0xFFFFFFFF, "nearer sprite over the farther one"},
        {0.2f, -3, 0xFF0000FF, "equal z: the later object on top"},
        {-0.8f, -3, 0xFFFF0000, "equal z: the earlier one where uncovered"},
        {-2.7f, 3.5f, 0xFFFFFFFF, "x scale widens the sprite"},
        {-2.3f, 3.5f, kBlack, "beyond the scaled width"},
        {-4, 4.2f, kBlack, "y not scaled"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(worldPixel(img, e, p.x, p.y), p.want)) << p.what << ": " << hex(worldPixel(img, e, p.x, p.y));
}

TEST_F(RendererTest, OnlyActiveEnabledObjectsDrawAndColourTints) {
    SceneHost host([](eng::Scene& s) {
        auto& parent = s.create("parent");
        sprite(s, "child", "red", {-4, 0, 0}, {2, 2}, &parent);
        // The child itself stays active; it must vanish because its parent is not.
        parent.setActive(false);
        sprite(s, "disabled", "red", {0, 0, 0}).renderer()->enabled = false;
        // White times this colour is pure green, and at half alpha over black it comes out as
        // about 0x80, hence the expected 0xFF008000. The wider tolerance allows for rounding in
        // the blend.
        sprite(s, "tinted", "white", {4, 0, 0}).renderer()->color = {0, 1, 0, 0.5f};
        // An empty name is not a missing texture: the quad is filled with its colour and gets no
        // placeholder.
        auto& plain = sprite(s, "plain", "", {4, 3, 0});  // no texture: a plain coloured quad
        plain.renderer()->color = {1, 1, 0, 1};
    });
    sdl::Image img = shoot(host);
    const eng::Engine& e = host.engine;
    EXPECT_TRUE(near(worldPixel(img, e, -4, 0), kBlack)) << "inactive in hierarchy";
    EXPECT_TRUE(near(worldPixel(img, e, 0, 0), kBlack)) << "disabled renderer";
    EXPECT_TRUE(near(worldPixel(img, e, 4, 0), 0xFF008000, 6)) << hex(worldPixel(img, e, 4, 0));
    EXPECT_TRUE(near(worldPixel(img, e, 4, 3), 0xFFFFFF00)) << hex(worldPixel(img, e, 4, 3));
}

TEST_F(RendererTest, TextureCoordinatesPickAndMirrorTheTexture) {
    SceneHost host([](eng::Scene& s) {
        // The top-right quarter only, in the game's v-up coordinates.
        sprite(s, "topRight", "quarters", {-5, 0, 0}).renderer()->uv = {
            // The corners are bottom-left, bottom-right, top-left and top-right, with v = 1 at the
            // top.
            eng::Vec2{0.5f, 0.5f}, eng::Vec2{1, 0.5f}, eng::Vec2{0.5f, 1}, eng::Vec2{1, 1}};
        sprite(s, "whole", "quarters", {0, 0, 0});
        auto& mirrored = sprite(s, "mirrored", "quarters", {5, 0, 0});
        // A negative scale turns the picture round about the object's own centre, so the sprite
        // stays in its place and its halves change sides.
        mirrored.setLocalScale({-1, 1, 1});
    });
    sdl::Image img = shoot(host);
    const eng::Engine& e = host.engine;
    // The cut-out is probed at two opposite corners: both must be green, which shows that one
    // quarter fills the whole sprite. The whole picture is probed once in each quarter, so any
    // flip or swap of axes is caught.
    struct Probe {
        float x, y;
        std::uint32_t want;
        const char* what;
    } probes[] = {
        {-5.5f, 0.5f, 0xFF00FF00, "sub-rectangle, upper left"},
        {-4.5f, -0.5f, 0xFF00FF00, "sub-rectangle, lower right"},
        {-0.5f, 0.5f, 0xFFFF0000, "whole: top-left quarter"},
        {0.5f, 0.5f, 0xFF00FF00, "whole: top-right quarter"},
        {-0.5f, -0.5f, 0xFF0000FF, "whole: bottom-left quarter"},
        {0.5f, -0.5f, 0xFFFFFFFF, "whole: bottom-right quarter"},
        {4.5f, 0.5f, 0xFF00FF00, "mirrored: top-right quarter on the left"},
        {5.5f, -0.5f, 0xFF0000FF, "mirrored: bottom-left quarter on the right"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(worldPixel(img, e, p.x, p.y), p.want)) << p.what << ": " << hex(worldPixel(img, e, p.x, p.y));
}

TEST_F(RendererTest, OverlayGoesOnTopAndNegativeSizesMirror) {
    SceneHost host([](eng::Scene& s) {
        sprite(s, "backdrop", "blue", {0, 0, -5}, {40, 20});  // the nearest sprite still goes under the overlay
        auto& b = s.create("overlay").addBehaviour<OverlayDraws>();
        // Bottom-right quarter of the screen, drawn from the bottom-right corner.
        b.draws.push_back({"quarters", 320, 180, -160, -90});
        // After the texture come x, y, width and height in pixels with y downwards. The negative
        // sizes above cover 160 to 320 across and 90 to 180 down, mirrored both ways.
        b.draws.push_back({"quarters", 0, 0, 80, 40});
    });
    sdl::Image img = shoot(host);
    // The two probes just outside the mirrored rectangle, at x 150 and y 85, show that negative
    // sizes reach back from the corner and no further.
    struct Probe {
        int x, y;
        std::uint32_t want;
        const char* what;
    } probes[] = {
        {170, 95, 0xFFFFFFFF, "mirrored: texture's bottom-right at the rectangle's top-left"},
        {310, 95, 0xFF0000FF, "mirrored: bottom-left at top-right"},
        {170, 170, 0xFF00FF00, "mirrored: top-right at bottom-left"},
        {310, 170, 0xFFFF0000, "mirrored: top-left at bottom-right"},
        {150, 95, 0xFF0000FF, "left of the mirrored rectangle: the scene"},
        {170, 85, 0xFF0000FF, "above the mirrored rectangle: the scene"},
        {5, 5, 0xFFFF0000, "plain draw: top-left"},
        {75, 35, 0xFFFFFFFF, "plain draw: bottom-right"},
        {85, 20, 0xFF0000FF, "right of the plain draw"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(img.at(p.x, p.y), p.want)) << p.what << ": " << hex(img.at(p.x, p.y));
}

struct InkBox {
    // The starting values are turned inside out, so the first pixel found sets all four sides.
    // maxX stays at -1 as long as nothing was found.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};
// Finds the smallest box around the pixels close to a colour, with both ends included. The
// tolerance of 60 lets in smoothed edge pixels that are mostly ink and leaves out the faint ones.
InkBox inkOf(const sdl::Image& img, std::uint32_t colour) {
    InkBox b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (near(img.at(x, y), colour, 60)) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
    return b;
}

TEST_F(RendererTest, TextSitsOnItsAnchorAtItsLineHeight) {
    // A capital H has straight stems at both sides and stands at full capital height, so the box
    // around its ink is a good measure of where the text lies.
    struct Case {
        eng::TextAnchor anchor;
        const char* text;
        int lines;
    } cases[] = {
        {eng::TextAnchor::Center, "HHH", 1},
        {eng::TextAnchor::Left, "HHH", 1},
        {eng::TextAnchor::Right, "HHH", 1},
        {eng::TextAnchor::Center, "HHH\nHHH", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" anchor ") + std::to_string(int(c.anchor)));
        SceneHost host(
            [&](eng::Scene& s) {
                auto& o = s.create("label");
                o.setLocalPosition({1, 1, 0});
                o.setLocalScale({2, 2, 1});
                auto& t = o.addText();
                t.text = c.text;
                // The object's scale of 2 times 0.5 gives 1 world unit for each line, which is 36
                // pixels on this screen.
                t.characterSize = 0.5f;  // one world unit per line at this scale
                t.color = {1, 1, 0, 1};
                t.anchor = c.anchor;
            },
            640, 360);
        sdl::Image img = shoot(host);
        InkBox ink = inkOf(img, 0xFFFFFF00);
        ASSERT_FALSE(ink.empty());
        eng::Vec2 a = host.engine.worldToScreen({1, 1, 0});
        const float line = host.engine.pixelsPerUnit();  // 36 px
        // The middle of the ink decides for the centre anchor, an edge for the other two. Those
        // get a tolerance of 5 pixels, since a glyph keeps a little space beside its stem.
        float midX = (ink.minX + ink.maxX) / 2.0f, midY = (ink.minY + ink.maxY) / 2.0f;
        switch (c.anchor) {
            case eng::TextAnchor::Center: EXPECT_NEAR(midX, a.x, 3); break;
            case eng::TextAnchor::Left: EXPECT_NEAR(ink.minX, a.x, 5); break;
            case eng::TextAnchor::Right: EXPECT_NEAR(ink.maxX, a.x, 5); break;
        }
        // Checked for every anchor: left and right move the text sideways only, and two lines are
        // centred as a block.
        EXPECT_NEAR(midY, a.y, line * 0.2f);
        // Capital letters fill most of a line but not more; each line adds one.
        float height = float(ink.maxY - ink.minY + 1);
        // For one line the ink must be more than 16.2 and less than 36 pixels high, for two lines
        // more than 52.2 and less than 72.
        EXPECT_GT(height, (c.lines - 1) * line + line * 0.45f);
        EXPECT_LT(height, c.lines * line);
    }
}

TEST_F(RendererTest, MissingTextureShowsAPlaceholderAndIsLoggedOnce) {
    SceneHost host([](eng::Scene& s) { sprite(s, "ghost", "no_such_picture", {0, 0, 0}, {4, 4}); });
    sdl::Image first = shoot(host);
    // The second frame needs the same missing picture again, which must neither log again nor
    // change the placeholder.
    sdl::Image again = shoot(host);
    std::uint32_t centre = worldPixel(first, host.engine, 0, 0.8f);
    EXPECT_FALSE(near(centre, kBlack, 40)) << hex(centre);
    // The sprite ends at x = 2, so the placeholder keeps to the sprite's size and does not spill
    // over.
    EXPECT_TRUE(near(worldPixel(first, host.engine, 3, 0), kBlack));
    auto lines = eng::takeLogLines();
    // The name is looked for with its quotes, so other log lines do not disturb the count.
    long mentions = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("\"no_such_picture\"") != std::string::npos;
    });
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(first.pixels, again.pixels);
}

TEST_F(RendererTest, ScreenshotRoundTripsAndFollowsTheScreenSize) {
    // Must come before the first shot: without a presented frame there is nothing to save, and the
    // call says so by returning false.
    EXPECT_FALSE(renderer->saveScreenshot(assets.file("early.png"))) << "nothing presented yet";
    SceneHost host([](eng::Scene& s) { sprite(s, "red", "red", {-4, 0, 0}); });
    sdl::Image small = shoot(host);
    ASSERT_TRUE(renderer->saveScreenshot(assets.file("small.png")));
    auto back = sdl::loadPng(assets.file("small.png"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, small.width);
    EXPECT_EQ(back->height, small.height);
    // PNG loses nothing, so the pixels must come back equal and not just close.
    EXPECT_EQ(back->pixels, small.pixels);

    // A wider screen shows more world to the sides; the sprite keeps its place.
    host.engine.setScreenSize(480, 180);
    // The height stays at 180, so a unit is still 18 pixels and only the width of the visible
    // world grows. The renderer has to follow the new size without being made again.
    sdl::Image wide = shoot(host);
    EXPECT_EQ(wide.width, 480);
    EXPECT_TRUE(near(worldPixel(wide, host.engine, -4, 0), 0xFFFF0000));
    EXPECT_TRUE(near(worldPixel(wide, host.engine, -5.5f, 0), kBlack));

    // A folder that does not exist makes the save return false even though a frame is there.
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-folder/x.png"));
}

// A scene that changes a little every frame: a sprite walks, one blinks, a
// text counts, a sprite steps nearer through another, an overlay slides.
class Changer : public eng::BehaviourOf<Changer> {
public:
    static constexpr std::string_view kClassName = "Changer";
    // Set by the scene right after the behaviour is added. update uses them unchecked, so they
    // must be in place before the first frame.
    eng::GameObject *walker = nullptr, *blinker = nullptr, *counter = nullptr, *stepper = nullptr;
    int frame = 0;
    void update() override {
        ++frame;
        // 0.37 units are 6.66 pixels, so the walker keeps landing between whole pixels, where an
        // area reckoned too small would leave a trail.
        walker->setLocalPosition({-6 + 0.37f * frame, -2, 0});
        // Hidden in every third frame, so its place must be cleared and filled again.
        blinker->setActive(frame % 3 != 0);
        // 7, 14 and later 105: the text gets wider as the digits grow, so the old and the new area
        // differ.
        counter->text()->text = std::to_string(frame * 7);
        // The place stays the same and only the depth changes: 6 frames behind the fixed sprite at
        // z = 0, then 6 in front of it. A renderer that looked at rectangles alone would miss
        // this.
        stepper->setLocalPosition({2, 1, frame % 12 < 6 ? 2.0f : -2.0f});
        walker->renderer()->color = {1, 1, 1, frame % 5 == 0 ? 0.5f : 1.0f};
    }
    // Reads the frame count and changes nothing, so two renderers presenting the same frame get
    // the same overlay. It moves 3 pixels a frame and is mirrored upwards from y = 150.
    void onOverlay(eng::Overlay& o) override { o.drawTexture(10.0f + 3 * frame, 150, 40, -20, "quarters"); }
};

TEST_F(RendererTest, DrawingOnlyTheChangesGivesTheSameFrameAsDrawingItAll) {
    Changer* changer = nullptr;
    SceneHost host([&](eng::Scene& s) {
        sprite(s, "backdrop", "quarters", {0, 0, 5}, {18, 10});
        auto& walker = sprite(s, "walker", "red", {-6, -2, 0}, {1.5f, 3});
        auto& blinker = sprite(s, "blinker", "white", {5, 3, 0}, {1, 1});
        auto& counter = s.create("counter");
        counter.setLocalPosition({-5, 3, -1});
        counter.addText().text = "0";
        counter.text()->color = {1, 1, 0, 1};
        sprite(s, "fixed", "blue", {2, 1, 0}, {3, 3});
        auto& stepper = sprite(s, "stepper", "white", {2, 1, 2}, {2, 2});
        changer = &s.create("changer").addBehaviour<Changer>();
        changer->walker = &walker;
        changer->blinker = &blinker;
        changer->counter = &counter;
        changer->stepper = &stepper;
    });
    // The reference: a second renderer with its own pictures, told to draw everything for every
    // frame.
    auto whole = sdl::SceneRenderer::offscreen(assets.root());
    // With a presenter set, host.frame presents by itself, so this test does not use shoot.
    host.engine.setPresenter(renderer.get());
    std::uint64_t partial = 0;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        host.frame();  // the renderer under test draws the changes
        // Without this call the second renderer would draw only changes as well, and the test
        // would compare the method with itself.
        whole->redrawAll();
        whole->present(host.engine);
        auto a = renderer->lastFrame(), b = whole->lastFrame();
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->pixels.size(), b->pixels.size());
        // Counts the differing pixels and checks the sum, so a bad frame gives one message instead
        // of thousands.
        std::size_t differ = 0;
        for (std::size_t p = 0; p < a->pixels.size(); ++p) differ += a->pixels[p] != b->pixels[p];
        EXPECT_EQ(differ, 0u);
        // The screen has 57600 pixels. Equal pictures alone would also come from a renderer that
        // always draws everything; this count shows that it does not.
        if (renderer->lastDrawnPixels() < 320u * 180u) ++partial;
    }
    EXPECT_GT(partial, 12u) << "most frames redraw only a part of the screen";
    // The engine has a plain pointer to a renderer that the fixture owns, so it is taken back
    // before the test ends.
    host.engine.setPresenter(nullptr);
}

TEST_F(RendererTest, AnotherSceneLetsTheLastScenesPicturesGoAndDrawsTheNewOneWhole) {
    // Two screens in the same places with different pictures: after each
    // switch the frame must be the new screen's, as a fresh renderer draws
    // it, and only the new screen's pictures may still be held.
    SceneHost host([](eng::Scene& s) {
        sprite(s, "backdrop", "blue", {0, 0, 5}, {18, 10});
        sprite(s, "left", "red", {-4, 0, 0});
        sprite(s, "right", "quarters", {4, 0, 0});
    });
    host.engine.registerScene(1, [](eng::Scene& s) {
        sprite(s, "backdrop", "white", {0, 0, 5}, {18, 10});
        sprite(s, "left", "quarters", {-4, 0, 0});
    });
    // Going there and back twice also covers the return to a scene whose pictures were let go. The
    // first round needs no load, since scene 0 is already shown.
    for (int scene : {0, 1, 0, 1}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        if (scene != host.engine.sceneIndex()) {
            // loadScene only asks for the change; applyPendingLoad carries it out, and without it
            // the next frame would still belong to the old scene.
            host.engine.loadScene(scene);
            host.engine.applyPendingLoad();
        }
        shoot(host);
        sdl::Image img = shoot(host);  // a second present: nothing new is made
        // Scene 0 uses blue, red and quarters, scene 1 only white and quarters. A picture kept
        // from the last scene would raise the number.
        EXPECT_EQ(renderer->cachedPictures(), scene == 0 ? 3u : 2u);
        auto fresh = sdl::SceneRenderer::offscreen(assets.root());
        // Presented without another engine frame, so both renderers show the same state. Having no
        // past, the new one has to draw the whole screen.
        fresh->present(host.engine);
        auto want = fresh->lastFrame();
        ASSERT_TRUE(want.has_value());
        ASSERT_EQ(img.pixels.size(), want->pixels.size());
        std::size_t differ = 0;
        for (std::size_t p = 0; p < img.pixels.size(); ++p) differ += img.pixels[p] != want->pixels[p];
        EXPECT_EQ(differ, 0u);
    }
    // A reload of the same scene (the next level) makes no picture again.
    std::uint64_t made = renderer->rasterised();
    host.engine.reloadScene();
    host.engine.applyPendingLoad();
    shoot(host);
    EXPECT_EQ(renderer->rasterised(), made);
    EXPECT_EQ(renderer->cachedPictures(), 2u);
}

TEST_F(RendererTest, AnUnchangedFrameDrawsNothingAndAChangeDrawsOnlyItsPlace) {
    eng::GameObject* mover = nullptr;
    SceneHost host([&](eng::Scene& s) {
        sprite(s, "backdrop", "blue", {0, 0, 5}, {18, 10});
        mover = &sprite(s, "mover", "red", {-4, 0, 0}, {1, 1});
    });
    host.engine.setPresenter(renderer.get());
    // The first frame draws the whole scene and makes both pictures; the counts taken after it are
    // the base for everything below.
    host.frame();
    std::uint64_t drawn = renderer->framesDrawn(), made = renderer->rasterised();
    for (int i = 0; i < 10; ++i) host.frame();
    EXPECT_EQ(renderer->framesDrawn(), drawn) << "nothing changed, nothing drawn";
    EXPECT_EQ(renderer->rasterised(), made) << "nothing rasterised again";

    // One unit is 18 pixels, so the old and the new place lie side by side and make 36 x 18 = 648
    // pixels. The limit of 800 leaves room for a pixel or so at the edges.
    mover->setLocalPosition({-3, 0, 0});
    host.frame();
    EXPECT_EQ(renderer->framesDrawn(), drawn + 1);
    // The old and the new place of an 18 x 18 pixel sprite, one rectangle.
    EXPECT_LE(renderer->lastDrawnPixels(), 40u * 20u);
    EXPECT_GT(renderer->lastDrawnPixels(), 0u);
    EXPECT_EQ(renderer->rasterised(), made) << "a move is a copy of the same picture";
    auto img = renderer->lastFrame();
    ASSERT_TRUE(img);
    EXPECT_TRUE(near(worldPixel(*img, host.engine, -3, 0), 0xFFFF0000));
    // x = -4.3 was inside the sprite before the move, which covered -4.5 to -3.5, and now lies
    // outside it.
    EXPECT_TRUE(near(worldPixel(*img, host.engine, -4.3f, 0), 0xFF0000FF)) << "the old place shows the backdrop";
    host.engine.setPresenter(nullptr);
}

// A size that keeps changing is drawn from the nearest picture made; once it
// holds, the picture for exactly that size is made, once.
TEST_F(RendererTest, AGrowingSpriteGetsItsExactPictureOnceItsSizeHolds) {
    eng::GameObject* grower = nullptr;
    SceneHost host([&](eng::Scene& s) { grower = &sprite(s, "grower", "red", {0, 0, 0}, {2, 2}); });
    host.engine.setPresenter(renderer.get());
    host.frame();
    std::uint64_t made = renderer->rasterised();
    // The side grows from 36 to 46.8 pixels in steps of 1.8. Making a picture for every step would
    // cost six; at most two are allowed.
    for (int i = 1; i <= 6; ++i) {
        grower->setLocalScale({1 + 0.05f * i, 1 + 0.05f * i, 1});
        host.frame();
    }
    EXPECT_LE(renderer->rasterised(), made + 2) << "a slow zoom stretches what is there";
    std::uint64_t before = renderer->rasterised();
    // The scale is left alone now. Five frames give the renderer time to see that the size holds,
    // and exactly one picture may come of it, not one per frame.
    for (int i = 0; i < 5; ++i) host.frame();
    EXPECT_EQ(renderer->rasterised(), before + 1) << "the settled size is made once";
    host.engine.setPresenter(nullptr);
}

// Columns one picture unit wide, red and blue by turns: drawn at its exact
// pixel size every column is one or two whole pixels of pure colour, which
// any stretching of a picture made for another size would blur. A screen of
// twice the pixels (a high-density output) gets a picture twice the size.
TEST_F(RendererTest, PicturesAreRasterisedCrispAtTheScreensRealPixelSize) {
    // Single quotes are as good as double ones in SVG and need no escapes in a C++ string. Even
    // columns are red, odd ones blue.
    std::string stripes;
    for (int x = 0; x < 36; ++x)
        stripes += "<rect x='" + std::to_string(x) + "' width='1' height='36' fill='" + (x % 2 ? "#0000ff" : "#ff0000") +
                   "'/>";
    assets.svg("stripes", stripes, 36, 36);
    for (int scale : {1, 2}) {
        SCOPED_TRACE("screen x" + std::to_string(scale));
        // 2 x 2 units at 18 pixels a unit: 36 x 36 pixels, or 72 x 72.
        SceneHost host([](eng::Scene& s) { sprite(s, "stripes", "stripes", {0, 0, 0}, {2, 2}); }, 320 * scale,
                       180 * scale);
        shoot(host);
        // The second present is the one examined, when the size has already held for a frame.
        sdl::Image img = shoot(host);
        eng::Vec2 left = host.engine.worldToScreen({-1, 0, 0});
        // The left edge is rounded, because a result a hair below the whole number would be cut to
        // the column before and shift the pattern. The stripes run downwards, so any row inside
        // the sprite will do for y.
        int x0 = static_cast<int>(std::lround(left.x)), y = static_cast<int>(left.y);
        int pure = 0;
        for (int x = x0; x < x0 + 36 * scale; ++x) {
            std::uint32_t p = img.at(x, y);
            // The tolerance of 2 is tight on purpose: a pixel mixed from both neighbours is
            // neither red nor blue.
            bool red = near(p, 0xFFFF0000, 2), blue = near(p, 0xFF0000FF, 2);
            pure += red || blue;
            // Each stripe is scale pixels wide: at 2, columns 0 and 1 are red, 2 and 3 blue. A
            // picture made at 36 pixels and stretched smoothly to 72 would blur at these borders.
            bool wantRed = ((x - x0) / scale) % 2 == 0;
            EXPECT_TRUE(wantRed ? red : blue) << "column " << x - x0 << ": " << hex(p);
        }
        EXPECT_EQ(pure, 36 * scale);
    }
}

}  // namespace
#endif
