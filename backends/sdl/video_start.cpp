/*
 * Tries SDL's video drivers one at a time, in SDL's own order, until one starts, and collects a
 * reason for each that does not. A driver named in the environment is the only one tried. `tried`
 * is cleared at the start but can hold earlier failures even when the result is true.
 */
#include "sdl/video_start.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace sdl {

namespace {

bool standIn(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// A Wayland display can only be there when one is named or the runtime folder
// holds the default socket; asking without either only makes libwayland
// print a warning.
bool waylandPossible() {
    // A variable that is set but empty counts as not set.
    if (const char* d = std::getenv("WAYLAND_DISPLAY"); d && *d) return true;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error_code form does not throw; a folder that cannot be read counts as having no socket.
    return run && *run && std::filesystem::exists(std::filesystem::path(run) / "wayland-0", ec);
}

}  // namespace

bool startVideo(std::string& tried) {
    tried.clear();
    auto note = [&](std::string_view driver, std::string_view why) {
        if (!tried.empty()) tried += ", ";
        tried += std::string(driver) + ": " + std::string(why);
    };
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        note(asked, SDL_GetError());
        return false;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!driver || standIn(driver)) continue;
        if (std::string_view(driver) == "wayland" && !waylandPossible()) {
            note(driver, "no WAYLAND_DISPLAY");
            continue;
        }
        // The hint limits the next start to this one driver, so its error can be told apart from
        // the others.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        std::string why = SDL_GetError();
        if (std::string_view(driver) == "x11" && !std::getenv("DISPLAY")) why = "no DISPLAY";
        note(driver, why.empty() ? "not available" : why);
    }
    // Otherwise the last driver tried would stay selected for a later start of the video
    // subsystem. After a success the hint is left in place.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return false;
}

}  // namespace sdl
