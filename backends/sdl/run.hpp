#pragma once
// The windowed game's loop: window, renderer and mixer up, then one engine
// frame per displayed frame until the window closes or the game quits.
// Frames follow the display's rate by the high-resolution counter: each frame
// has its own deadline one period after the last, so rounding never adds up
// and a missing vsync still gives an even 60 frames a second. Where presents
// wait for the display (vsync on a GPU), a frame that drew waits there
// instead. When nothing on screen has changed for a second, frames slow
// down to 20 a second until an event comes or something is drawn again.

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
    // Frame figures on stderr: at the end of the run, and also every
    // liveStatsSeconds (0: never) for the seconds just gone.
    bool stats = false;
    double liveStatsSeconds = 0;
};

// Waits until the performance counter reaches `deadline` (sleeping, not
// spinning), then returns the counter.
std::uint64_t sleepUntil(std::uint64_t deadline);

// Returns 0 after a normal end, 1 when no window could be opened, 2 when the
// requested screenshot could not be written. The engine should have a scene
// registered and its first load asked for.
int runWindowed(eng::Engine& engine, const RunOptions& options, SoundProvider sounds);

}  // namespace sdl
