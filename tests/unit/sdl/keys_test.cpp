// The keyboard's and the game controller's keys as the engine sees them:
// focus keys, pressing, answering and fullscreen when pressed (moving also
// when a held key repeats), the back key when released.

#if defined(SUMSIEGE_HAVE_SDL)
#include <gtest/gtest.h>

#include <vector>

#include "sdl/input_mapper.hpp"

namespace {

using eng::Key;

// SDL sets repeat on the key-down events it sends while a key is held. The modifiers travel inside
// the event, so a test of Shift needs no press of Shift before it.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Press and release share the cbutton part of the event, so one helper makes both.
SDL_Event pad(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// Handles one event and closes the frame, so with nothing left over from before the result belongs
// to this event alone. It gives keysDown; releases have to be read from keysUp.
std::vector<Key> downs(sdl::InputMapper& map, const SDL_Event& e) {
    map.handle(e);
    return map.take(1.0 / 60).input.keysDown;
}

TEST(SdlKeys, PressedKeysByName) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Key key;
    };
    const Case cases[] = {
        {SDLK_LEFT, KMOD_NONE, Key::Left},   {SDLK_RIGHT, KMOD_NONE, Key::Right},
        {SDLK_UP, KMOD_NONE, Key::Up},       {SDLK_DOWN, KMOD_NONE, Key::Down},
        {SDLK_TAB, KMOD_NONE, Key::Tab},     {SDLK_TAB, KMOD_LSHIFT, Key::BackTab},
        {SDLK_RETURN, KMOD_NONE, Key::Enter}, {SDLK_KP_ENTER, KMOD_NONE, Key::Enter},
        {SDLK_SPACE, KMOD_NONE, Key::Space}, {SDLK_1, KMOD_NONE, Key::Digit1},
        {SDLK_KP_1, KMOD_NONE, Key::Digit1}, {SDLK_2, KMOD_NONE, Key::Digit2},
        {SDLK_KP_2, KMOD_NONE, Key::Digit2}, {SDLK_3, KMOD_NONE, Key::Digit3},
        {SDLK_KP_3, KMOD_NONE, Key::Digit3}, {SDLK_F11, KMOD_NONE, Key::F11},
        {SDLK_0, KMOD_NONE, Key::Digit0},    {SDLK_KP_0, KMOD_NONE, Key::Digit0},
        {SDLK_4, KMOD_NONE, Key::Digit4},    {SDLK_KP_4, KMOD_NONE, Key::Digit4},
        {SDLK_7, KMOD_NONE, Key::Digit7},    {SDLK_KP_7, KMOD_NONE, Key::Digit7},
        {SDLK_9, KMOD_NONE, Key::Digit9},    {SDLK_KP_9, KMOD_NONE, Key::Digit9},
    };
    for (const Case& c : cases) {
        sdl::InputMapper map;
        EXPECT_EQ(downs(map, keyEvent(SDL_KEYDOWN, c.sym, c.mod)), std::vector<Key>{c.key}) << SDL_GetKeyName(c.sym);
        // Releasing them is nothing more.
        map.handle(keyEvent(SDL_KEYUP, c.sym, c.mod));
        auto in = map.take(1.0 / 60).input;
        EXPECT_TRUE(in.keysDown.empty() && in.keysUp.empty()) << SDL_GetKeyName(c.sym);
    }
}

TEST(SdlKeys, HeldFocusKeysRepeatButPressingDoesNot) {
    sdl::InputMapper map;
    // The repeat comes without a first press before it and still moves the focus: the event's own
    // flag decides, not a memory of keys held.
    EXPECT_EQ(downs(map, keyEvent(SDL_KEYDOWN, SDLK_DOWN, KMOD_NONE, true)), std::vector<Key>{Key::Down});
    EXPECT_EQ(downs(map, keyEvent(SDL_KEYDOWN, SDLK_TAB, KMOD_NONE, true)), std::vector<Key>{Key::Tab});
    // These act once per press. If F11 repeated, fullscreen would switch back and forth for as
    // long as the key is held.
    for (SDL_Keycode k : {SDLK_RETURN, SDLK_SPACE, SDLK_1, SDLK_F11})
        EXPECT_TRUE(downs(map, keyEvent(SDL_KEYDOWN, k, KMOD_NONE, true)).empty()) << SDL_GetKeyName(k);
    // Other keys are not the game's.
    EXPECT_TRUE(downs(map, keyEvent(SDL_KEYDOWN, SDLK_q)).empty());
}

TEST(SdlKeys, EscapeStaysTheBackKeyOnRelease) {
    sdl::InputMapper map;
    map.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    auto in = map.take(1.0 / 60).input;
    // The press shows up in neither list, so code that waits for Escape has to look at keysUp.
    EXPECT_TRUE(in.keysDown.empty() && in.keysUp.empty());
    map.handle(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    in = map.take(1.0 / 60).input;
    EXPECT_EQ(in.keysUp, std::vector<Key>{Key::Escape});
}

TEST(SdlKeys, GameControllerDpadMovesAPressesBGoesBack) {
    struct Case {
        Uint8 button;
        Key key;
    };
    for (Case c : {Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
                   Case{SDL_CONTROLLER_BUTTON_A, Key::Enter}}) {
        sdl::InputMapper map;
        EXPECT_EQ(downs(map, pad(SDL_CONTROLLERBUTTONDOWN, c.button)), std::vector<Key>{c.key});
        map.handle(pad(SDL_CONTROLLERBUTTONUP, c.button));
        // The release of these buttons is silent, unlike that of the back button below.
        EXPECT_TRUE(map.take(1.0 / 60).input.keysUp.empty());
    }
    sdl::InputMapper map;
    // This button follows Escape's rule, nothing on the press and Escape on the release, so
    // keyboard and controller go back at the same moment.
    EXPECT_TRUE(downs(map, pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)).empty());
    map.handle(pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B));
    EXPECT_EQ(map.take(1.0 / 60).input.keysUp, std::vector<Key>{Key::Escape});
}

// The same through SDL's own game controller layer: a controller plugged in
// while the game runs is opened, and its d-pad, A and B reach the game.
TEST(SdlKeys, APluggedInControllerPlays) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    sdl::InputMapper map;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) map.handle(e);
        return map.take(1.0 / 60).input;
    };
    pump();  // the device-added event opens it
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr) << "the game did not open the controller";
    auto press = [&](SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick, b, SDL_PRESSED);
        auto down = pump();
        SDL_JoystickSetVirtualButton(joystick, b, SDL_RELEASED);
        auto up = pump();
        return std::make_pair(down.keysDown, up.keysUp);
    };
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_DOWN).first, std::vector<Key>{Key::Down});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT).first, std::vector<Key>{Key::Right});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A).first, std::vector<Key>{Key::Enter});
    auto b = press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(b.first.empty());
    EXPECT_EQ(b.second, std::vector<Key>{Key::Escape});
    SDL_JoystickDetachVirtual(index);
    pump();
    map.closeControllers();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

}  // namespace
#endif
