#pragma once
// The window's own icon, drawn from the game's icon picture.

#include <SDL.h>

#include <string>

namespace sdl {

inline constexpr const char* kGameIcon = "game_icon";

// Sets the icon of `window` from <assetRoot>/art/game_icon.svg; logs and
// leaves the system's icon when it cannot be drawn.
void setWindowIcon(SDL_Window* window, const std::string& assetRoot);

}  // namespace sdl
