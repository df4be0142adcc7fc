#pragma once
// A window destroyed from outside (by another program, `xdotool
// windowclose`) makes every later drawing call an X protocol error, and
// Xlib's default answer to one is to end the process at once with status 1,
// losing what the store has not written. Here such errors are caught instead:
// the game notices that its window is gone and ends the way a closed window
// does.

struct SDL_Window;

namespace sdl {

// Takes over X error reporting when the video driver is X11 (nothing
// otherwise). Safe to call more than once.
void catchDisplayErrors();
// True once the display reported an error against the game's window.
bool windowLostFromOutside();
// A display connection that breaks (the game's client killed from outside,
// the X server gone) cannot be survived: Xlib ends the process as soon as its
// handler returns. The game's last words are said first (`write` keeps the
// store), then it ends with status 0, as a closed window does.
void setLastWordsOnDisplayLoss(void (*write)());

// True when the window is on an X server with no window manager running (a
// bare Xvfb, a kiosk's X session): nobody there acts on a request for
// fullscreen, so the game covers the screen itself.
bool withoutWindowManager(SDL_Window* window);

}  // namespace sdl
