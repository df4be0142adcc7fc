#pragma once
// A window destroyed from outside (by another program, `xdotool
// windowclose`) makes every later drawing call an X protocol error, and
// Xlib's default answer to one is to end the process at once with status 1,
// losing what the store has not written. Here such errors are caught instead:
// the game notices that its window is gone and ends the way a closed window
// does.

namespace sdl {

// Takes over X error reporting when the video driver is X11 (nothing
// otherwise). Safe to call more than once.
void catchDisplayErrors();
// True once the display reported an error against the game's window.
bool windowLostFromOutside();

}  // namespace sdl
