#include "sdl/run.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "eng/frame_stats.hpp"
#include "eng/log.hpp"
#include "sdl/scene_renderer.hpp"
#include "sdl/window.hpp"
#include "sdl/window_icon.hpp"

namespace sdl {
namespace {

double counterSeconds(std::uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void printStats(const eng::FrameStats& stats, const char* what) {
    for (const std::string& line : stats.lines(std::string("sum-siege: stats") + what + ": "))
        std::fprintf(stderr, "%s\n", line.c_str());
}

// An uncovered window shows its picture again.
int watchExposed(void* renderer, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED)
        static_cast<SceneRenderer*>(renderer)->invalidate();
    return 0;
}

// An unchanged screen turns the loop down to a few frames a second, woken at
// once by any event; the first frame that draws turns it up again.
constexpr std::uint64_t kIdleAfterSeconds = 1;
constexpr double kIdlePeriodSeconds = 0.05;

}  // namespace

std::uint64_t sleepUntil(std::uint64_t deadline) {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < deadline) {
        std::this_thread::sleep_for(std::chrono::duration<double>(counterSeconds(deadline - now)));
        now = SDL_GetPerformanceCounter();
    }
    return now;
}

int runWindowed(eng::Engine& engine, const RunOptions& options, SoundProvider sounds) {
    engine.display().fullscreen = options.fullscreen;
    Window window({options.width, options.height, options.title, options.vsync, options.fullscreen});
    if (!window.ok()) return 1;
    setWindowIcon(window.handle(), options.assetRoot);
    SceneRenderer renderer(window.renderer(), options.assetRoot);
    Mixer mixer(std::move(sounds), options.audio);

    struct Scope {
        eng::Engine& e;
        SceneRenderer& r;
        ~Scope() {
            e.setPresenter(nullptr);
            SDL_DelEventWatch(watchExposed, &r);
        }
    } scope{engine, renderer};
    engine.setPresenter(&renderer);
    SDL_AddEventWatch(watchExposed, &renderer);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.renderer(), &info);
    const bool presentWaits = options.vsync && !renderer.software() && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    const std::uint64_t freq = SDL_GetPerformanceFrequency();

    eng::FrameStats total, live;
    int result = 0;
    std::uint64_t frames = 0;
    std::uint64_t deadline = SDL_GetPerformanceCounter();
    std::uint64_t lastTop = 0, liveStart = deadline;
    std::uint64_t undrawn = 0;  // frames in a row that drew nothing
    while (auto input = window.poll(engine)) {
        std::uint64_t top = SDL_GetPerformanceCounter();
        // F11 flips the engine's choice; the window follows it.
        if (engine.display().fullscreen != window.fullscreen()) window.setFullscreen(engine.display().fullscreen);
        std::uint64_t drawnBefore = renderer.framesDrawn(), passesBefore = renderer.passes();
        engine.frame(*input);
        // No scene yet: still show a frame, so the window is not left blank.
        if (renderer.passes() == passesBefore) renderer.present(engine);
        mixer.sync(engine);
        ++frames;
        const bool drew = renderer.framesDrawn() != drawnBefore;

        if (options.screenshotAfterFrames != 0 && frames == options.screenshotAfterFrames) {
            if (!renderer.saveScreenshot(options.screenshotPath)) result = 2;
            else eng::logLine("Screenshot: frame " + std::to_string(frames) + " written to " + options.screenshotPath);
            if (options.quitAfterScreenshot) break;
        }
        if (engine.quitRequested()) break;
        if (options.maxFrames != 0 && frames >= options.maxFrames) break;

        std::uint64_t done = SDL_GetPerformanceCounter();
        if (options.stats && lastTop != 0) {
            double interval = counterSeconds(top - lastTop), work = counterSeconds(done - top);
            total.add(interval, work, drew);
            live.add(interval, work, drew);
        }
        const std::uint64_t previousTop = lastTop;
        lastTop = top;
        if (options.liveStatsSeconds > 0 && counterSeconds(done - liveStart) >= options.liveStatsSeconds) {
            char what[40];
            std::snprintf(what, sizeof what, " (last %g s)", options.liveStatsSeconds);
            printStats(live, what);
            live.reset();
            liveStart = done;
        }

        const std::uint64_t period = freq / static_cast<std::uint64_t>(std::max(1, window.refreshRate()));
        undrawn = drew ? 0 : undrawn + 1;
        if (undrawn * period >= kIdleAfterSeconds * freq) {
            // Nothing has changed on screen for a while: the next frame comes
            // with the next event or after the idle period, whichever is first.
            int ms = static_cast<int>(kIdlePeriodSeconds * 1000);
            if (SDL_WaitEventTimeout(nullptr, ms) == 1) undrawn = 0;
            deadline = SDL_GetPerformanceCounter();
            continue;
        }
        // Renderers that claim vsync do not always wait (a compositor's or a
        // driver's setting): only a present that took most of a period counts.
        if (presentWaits && drew && previousTop != 0 && done - previousTop >= period * 3 / 4) {
            // The present waited for the display; the next frame starts now.
            deadline = done;
            continue;
        }
        deadline += period;
        // Far behind (a long load, a stalled machine): start counting afresh
        // rather than rushing frames to catch up.
        if (done > deadline + period) deadline = done;
        sleepUntil(deadline);
    }
    if (options.stats) printStats(total, "");
    // The window's size for the next start; a fullscreen window keeps the
    // size it had before.
    if (!window.fullscreen()) {
        int w = 0, h = 0;
        window.windowedSize(w, h);
        if (w > 0 && h > 0) {
            engine.prefs().setInt(eng::Display::kWidthKey, w);
            engine.prefs().setInt(eng::Display::kHeightKey, h);
        }
    }
    return result;
}

}  // namespace sdl
