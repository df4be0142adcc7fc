#pragma once
// The windowed game's loop: window, renderer and mixer up, then one engine
// frame per displayed frame until the window closes or the game quits.

#include <cstdint>
#include <string>

#include "eng/engine.hpp"
#include "sdl/mixer.hpp"

namespace sdl {

struct RunOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Sum Siege";
    std::string assetRoot = SUMSIEGE_ASSET_DIR;
    bool vsync = true;
    bool fullscreen = false;
    bool audio = true;
    // After this many frames (0: never) the frame is written to
    // screenshotPath, and the run ends when quitAfterScreenshot is set.
    std::uint64_t screenshotAfterFrames = 0;
    std::string screenshotPath;
    bool quitAfterScreenshot = true;
    // Stops the run after this many frames (0: no limit).
    std::uint64_t maxFrames = 0;
};

// Returns 0 after a normal end, 1 when no window could be opened, 2 when the
// requested screenshot could not be written. The engine should have a scene
// registered and its first load asked for.
int runWindowed(eng::Engine& engine, const RunOptions& options, SoundProvider sounds);

}  // namespace sdl
