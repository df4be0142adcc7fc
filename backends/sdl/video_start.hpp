#pragma once
// Starts SDL's video on a real display. Without a display SDL would fall back
// to its invisible "offscreen" driver and the game would run unseen; those
// stand-ins ("offscreen", "dummy", "evdev") are used only when SDL_VIDEODRIVER
// asks for one by name.

#include <string>

namespace sdl {

// Starts the video subsystem (a matching SDL_QuitSubSystem(SDL_INIT_VIDEO)
// ends it). On failure returns false and sets `tried` to what was tried, as
// "x11: <why>, wayland: <why>, ...".
bool startVideo(std::string& tried);

}  // namespace sdl
