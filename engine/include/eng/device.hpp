#pragma once
// The device the game runs on, and how its window shows.

#include <functional>
#include <optional>
#include <string>

#include "eng/time.hpp"

namespace eng {

// The device: its languages, vibration, the wall clock, where a document for
// the player can be saved, and the wish to quit.
struct Device {
    std::string systemLanguage = "English";
    // The locale's language code ("hr", "sr", "en", ...); empty when the
    // platform reports no locale.
    std::optional<std::string> localeCode = std::string("en");
    int vibrations = 0;
    void vibrate() { ++vibrations; }

    // The system clock, unless a test or the driver fixed it.
    std::optional<WallTime> fixedTime;
    WallTime now() const;
    // Saves a document (the progress report) where the player finds it and
    // returns its path, or an empty text when it could not be written. Unset
    // where the platform has no such place.
    std::function<std::string(const std::string& fileName, const std::string& contents)> saveDocument;
};

// How the game's window shows: in a window or on the whole screen. F11 flips
// it; the choice is kept in the store under the keys below, which are the
// desktop game's own. A backend with a window follows `fullscreen`.
struct Display {
    bool fullscreen = false;
    static constexpr const char* kFullscreenKey = "desktop.fullscreen";
    static constexpr const char* kWidthKey = "desktop.window_width";
    static constexpr const char* kHeightKey = "desktop.window_height";
};

}  // namespace eng
