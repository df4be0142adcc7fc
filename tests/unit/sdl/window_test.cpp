/*
 * Drives the SDL window and the main loop with the dummy video and audio drivers, so no display is
 * needed. One test polls a window directly, first for a normal frame and then for a quit event.
 * The other runs a whole scene twice, ending once by the screenshot limit and once by the scene's
 * own quit, and reads the saved picture back to check its pixels.
 */
#if defined(SUMSIEGE_HAVE_SDL)
#include <gtest/gtest.h>

#include "sdl/run.hpp"
#include "sdl/window.hpp"
#include "sdl_support.hpp"

namespace {

using namespace sdl_test;

class Quitter : public eng::BehaviourOf<Quitter> {
public:
    static constexpr std::string_view kClassName = "Quitter";
    int frames = 0, quitAt = 0;
    void update() override {
        // The count rises before the comparison, so quitAt = 8 quits during the eighth update, and
        // the default 0 is never matched.
        if (++frames == quitAt) engine().quit();
    }
};

TEST(Window, OpensAtItsSizeAndEndsOnQuit) {
    useDummyDrivers();
    eng::MemoryPrefs prefs;
    eng::Engine engine(prefs);
    sdl::Window window({640, 360, "Sum Siege", true});
    ASSERT_TRUE(window.ok());
    auto in = window.poll(engine);
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(engine.screenWidth(), 640);
    EXPECT_EQ(engine.screenHeight(), 360);
    EXPECT_GE(in->dt, 0.0);
    EXPECT_LE(in->dt, sdl::Window::kMaxFrameSeconds);

    // A quit travels through SDL's own event queue, and poll reports it by returning an empty
    // optional instead of a frame's input.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.poll(engine).has_value());
}

TEST(RunWindowed, DrawsTheSceneAndWritesTheScreenshotAfterNFrames) {
    useDummyDrivers();
    eng::setLogToStderr(false);
    TempAssets assets;
    assets.solid("red", "#ff0000");
    eng::MemoryPrefs prefs;
    eng::Engine engine(prefs);
    // Filled in by the scene's build callback, so it stays null until the run applies the load
    // requested below.
    Quitter* quitter = nullptr;
    engine.registerScene(0, [&](eng::Scene& s) {
        auto& o = s.create("red");
        o.setLocalPosition({-4, 0, 0});
        auto& r = o.addRenderer();
        r.texture = "red";
        r.size = {2, 2};
        quitter = &o.addBehaviour<Quitter>();
        quitter->quitAt = 8;
    });
    engine.loadScene(0);

    sdl::RunOptions opt;
    opt.width = 480;
    opt.height = 270;
    opt.assetRoot = assets.root();
    opt.vsync = false;
    // Three is below quitAt = 8, so the screenshot ends this run first and the behaviour has
    // counted 3 updates.
    opt.screenshotAfterFrames = 3;
    opt.screenshotPath = assets.file("shot.png");
    EXPECT_EQ(sdl::runWindowed(engine, opt, nullptr), 0);
    EXPECT_EQ(quitter->frames, 3);

    auto shot = sdl::loadPng(opt.screenshotPath);
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 480);
    // The sprite is centred on x = -4, and the point mirrored at x = 4 must stay background, which
    // catches a flipped or filled picture.
    eng::Vec2 at = engine.worldToScreen({-4, 0, 0}), away = engine.worldToScreen({4, 0, 0});
    EXPECT_TRUE(near(shot->at(int(at.x), int(at.y)), 0xFFFF0000)) << hex(shot->at(int(at.x), int(at.y)));
    EXPECT_TRUE(near(shot->at(int(away.x), int(away.y)), kBlack));

    // Without a screenshot the run lasts until the game quits.
    engine.loadScene(0);
    opt.screenshotAfterFrames = 0;
    EXPECT_EQ(sdl::runWindowed(engine, opt, nullptr), 0);
    EXPECT_EQ(quitter->frames, 8);
    eng::setLogToStderr(true);
}

}  // namespace
#endif
