/*
 * Feeds hand-made SDL events to an InputMapper and reads back, frame by frame, what the engine
 * would see. handle accepts events as they come and take closes one frame, so a press and a
 * release that arrive together are spread over successive frames and neither is lost. The mapper
 * carries state from frame to frame, such as the fingers that are down, the last pointer position
 * and whether the application is paused. The results therefore depend on the order of the handle
 * and take calls.
 */
#if defined(SUMSIEGE_HAVE_SDL)
#include <gtest/gtest.h>

#include "sdl/input_mapper.hpp"

namespace {

// The parameter which is the mouse button, while the event's own field of that name is the mouse;
// SDL_TOUCH_MOUSEID there marks a click that SDL made from a touch.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.which = mouse;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class InputMapperTest : public ::testing::Test {
protected:
    // Finger fractions are multiplied by this size: 0.25 and 0.5 land at 200 and 300.
    void SetUp() override { map.setOutput(800, 600); }
    // Closes one frame and keeps its input alone; a test that needs the pause report calls take
    // itself.
    eng::InputState next() { return map.take(1.0 / 60).input; }
    sdl::InputMapper map;
};

TEST_F(InputMapperTest, LeftButtonIsThePrimaryPointer) {
    map.setOutput(1600, 1200, 2, 2);  // a high-density output: two pixels per window unit
    // 100 and 50 in window units come out as 200 and 100 in output pixels.
    map.handle(button(SDL_MOUSEBUTTONDOWN, 100, 50));
    auto f = next();
    EXPECT_TRUE(f.pointerDown && f.pointerHeld && !f.pointerUp);
    EXPECT_EQ(f.pointer, (eng::Vec2{200, 100}));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 120;
    move.motion.y = 60;
    map.handle(move);
    f = next();
    EXPECT_TRUE(!f.pointerDown && f.pointerHeld && !f.pointerUp);
    EXPECT_EQ(f.pointer, (eng::Vec2{240, 120}));

    // The release brings its own position, so the pointer jumps to 260 in the very frame in which
    // it goes up.
    map.handle(button(SDL_MOUSEBUTTONUP, 130, 60));
    f = next();
    EXPECT_TRUE(!f.pointerDown && !f.pointerHeld && f.pointerUp);
    EXPECT_EQ(f.pointer, (eng::Vec2{260, 120}));
    f = next();
    EXPECT_FALSE(f.pointerDown || f.pointerHeld || f.pointerUp);

    // Other buttons and SDL's mouse copies of touches are not the pointer.
    map.handle(button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    map.handle(button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    f = next();
    EXPECT_FALSE(f.pointerDown || f.pointerHeld);
}

TEST_F(InputMapperTest, AClickWithinOneFrameIsAPressThenARelease) {
    map.handle(button(SDL_MOUSEBUTTONDOWN, 10, 20));
    map.handle(button(SDL_MOUSEBUTTONUP, 12, 20));
    map.handle(button(SDL_MOUSEBUTTONDOWN, 30, 40));
    map.handle(button(SDL_MOUSEBUTTONUP, 30, 40));
    // Four events handed over at once take four frames: down at 10, up at 12, down at 30, up at
    // 30. The fifth frame is idle and keeps the last position.
    struct Want {
        bool down, held, up;
        float x;
    } frames[] = {{true, true, false, 10}, {false, false, true, 12}, {true, true, false, 30},
                  {false, false, true, 30}, {false, false, false, 30}};
    for (const Want& w : frames) {
        auto f = next();
        EXPECT_EQ(f.pointerDown, w.down);
        EXPECT_EQ(f.pointerHeld, w.held);
        EXPECT_EQ(f.pointerUp, w.up);
        EXPECT_EQ(f.pointer.x, w.x);
    }
}

TEST_F(InputMapperTest, FingersBecomeTouchesWithPhases) {
    using P = eng::TouchPhase;
    map.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    auto f = next();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, P::Began);
    // The engine's ids are the lowest free numbers, not SDL's: finger 77 becomes 0 and finger 91
    // becomes 1.
    EXPECT_EQ(f.touches[0].id, 0);
    EXPECT_EQ(f.touches[0].position, (eng::Vec2{200, 300}));

    f = next();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, P::Stationary);

    map.handle(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    map.handle(finger(SDL_FINGERDOWN, 91, 0.75f, 0.25f));  // a second finger
    f = next();
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].phase, P::Moved);
    EXPECT_EQ(f.touches[0].position, (eng::Vec2{400, 300}));
    EXPECT_EQ(f.touches[1].phase, P::Began);
    EXPECT_EQ(f.touches[1].id, 1);

    // A lifted finger stays in the list for one more frame as Ended, so there are still two
    // touches.
    map.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    f = next();
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].phase, P::Ended);
    EXPECT_EQ(f.touches[1].phase, P::Stationary);

    // The lifted finger is gone; its id is free for the next one, which comes after.
    map.handle(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    f = next();
    ASSERT_EQ(f.touches.size(), 2u);
    // The finger that stayed down moves to the front but keeps id 1, so a touch must be followed
    // by its id and not by its index.
    EXPECT_EQ(f.touches[0].id, 1);
    EXPECT_EQ(f.touches[1].id, 0);
    EXPECT_EQ(f.touches[1].phase, P::Began);
}

TEST_F(InputMapperTest, ATapWithinOneFrameBeginsThenEnds) {
    map.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    map.handle(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    // Both events are waiting by now; the lift is held back one frame so that the engine sees the
    // touch begin.
    auto f = next();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, eng::TouchPhase::Began);
    f = next();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, eng::TouchPhase::Ended);
    EXPECT_TRUE(next().touches.empty());
}

TEST_F(InputMapperTest, AFingerOnTheWindowWhenItLosesFocusIsCancelled) {
    map.handle(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    // Lets the Began frame pass, so that the cancel concerns a touch the engine already knows.
    next();
    map.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    const eng::FrameInput f = map.take(1.0 / 60);
    EXPECT_EQ(f.applicationPause, true);
    ASSERT_EQ(f.input.touches.size(), 1u);
    EXPECT_EQ(f.input.touches[0].phase, eng::TouchPhase::Canceled);
    // Its lift, should it still come, finds no finger down.
    map.handle(finger(SDL_FINGERUP, 4, 0.5f, 0.5f));
    EXPECT_TRUE(next().touches.empty());
}

TEST_F(InputMapperTest, KeysCountOnRelease) {
    map.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(next().keysUp.empty());
    map.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    // SDLK_a has no entry in the result, while the system's back key counts as Escape. The order
    // of the releases is kept, and the same key may appear twice.
    map.handle(key(SDL_KEYUP, SDLK_a));
    map.handle(key(SDL_KEYUP, SDLK_w));
    map.handle(key(SDL_KEYUP, SDLK_AC_BACK));
    auto f = next();
    EXPECT_EQ(f.keysUp, (std::vector<eng::Key>{eng::Key::Escape, eng::Key::W, eng::Key::Escape}));
    EXPECT_TRUE(next().keysUp.empty());
}

TEST_F(InputMapperTest, WindowEventsPauseResumeResizeAndQuit) {
    map.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    map.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));  // already paused: no second report
    map.handle(window(SDL_WINDOWEVENT_RESTORED));
    map.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Each take reports one change, in order: minimized gives true, restored gives false, the
    // second loss of focus gives true, and then there is nothing to report.
    std::optional<bool> want[] = {true, false, true, std::nullopt};
    for (auto w : want) EXPECT_EQ(map.take(0).applicationPause, w);

    EXPECT_FALSE(map.takeResized());
    map.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED));
    // Reading the flag clears it, so a resize is answered once.
    EXPECT_TRUE(map.takeResized());
    EXPECT_FALSE(map.takeResized());

    EXPECT_FALSE(map.quitRequested());
    map.handle(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(map.quitRequested());
}

}  // namespace
#endif
