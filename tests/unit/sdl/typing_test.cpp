// Typing on the desktop: SDL's text input is on only while the game has a
// field taking text; typed text, an input method's text being composed and
// Backspace reach the engine's input.

#if defined(SUMSIEGE_HAVE_SDL)
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sdl/input_mapper.hpp"
#include "sdl/window.hpp"
#include "sdl_support.hpp"

namespace {

TEST(SdlTyping, TypedAndComposedTextAndBackspaceReachTheInput) {
    sdl::InputMapper map;
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "wang");
    map.handle(edit);
    eng::InputState in = map.take(1.0 / 60).input;
    EXPECT_EQ(in.composing, "wang");
    EXPECT_EQ(in.typed, "");

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "\xE7\x8E\x8B");  // the input method commits 王
    map.handle(typed);
    std::strcpy(typed.text.text, "a");
    map.handle(typed);
    in = map.take(1.0 / 60).input;
    EXPECT_EQ(in.typed, "\xE7\x8E\x8B" "a");
    EXPECT_EQ(in.composing, "");

    // Backspace counts when pressed and as it repeats, held.
    for (bool repeat : {false, true}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = SDLK_BACKSPACE;
        k.key.repeat = repeat ? 1 : 0;
        map.handle(k);
        EXPECT_EQ(map.take(1.0 / 60).input.keysDown, std::vector<eng::Key>{eng::Key::Backspace});
    }
}

TEST(SdlTyping, TextInputIsOnOnlyWhileAFieldTakesText) {
    sdl_test::useDummyDrivers();
    eng::MemoryPrefs prefs;
    eng::Engine engine(prefs);
    sdl::Window window({640, 360, "Sum Siege", true});
    ASSERT_TRUE(window.ok());
    ASSERT_TRUE(window.poll(engine));
    EXPECT_FALSE(SDL_IsTextInputActive());
    engine.startTextEntry({{100, 50, 300, 90}, ""});
    ASSERT_TRUE(window.poll(engine));
    EXPECT_TRUE(SDL_IsTextInputActive());
    engine.stopTextEntry();
    ASSERT_TRUE(window.poll(engine));
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
#endif
