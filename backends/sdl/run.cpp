#include "sdl/run.hpp"

#include "eng/log.hpp"
#include "sdl/scene_renderer.hpp"
#include "sdl/window.hpp"
#include "sdl/window_icon.hpp"

namespace sdl {

int runWindowed(eng::Engine& engine, const RunOptions& options, SoundProvider sounds) {
    engine.display().fullscreen = options.fullscreen;
    Window window({options.width, options.height, options.title, options.vsync, options.fullscreen});
    if (!window.ok()) return 1;
    setWindowIcon(window.handle(), options.assetRoot);
    SceneRenderer renderer(window.renderer(), options.assetRoot);
    Mixer mixer(std::move(sounds), options.audio);

    struct PresenterScope {
        eng::Engine& e;
        ~PresenterScope() { e.setPresenter(nullptr); }
    } scope{engine};
    engine.setPresenter(&renderer);

    int result = 0;
    std::uint64_t frames = 0;
    std::uint64_t loopStart = SDL_GetPerformanceCounter();
    while (auto input = window.poll(engine)) {
        // F11 flips the engine's choice; the window follows it.
        if (engine.display().fullscreen != window.fullscreen()) window.setFullscreen(engine.display().fullscreen);
        std::uint64_t presented = renderer.framesPresented();
        engine.frame(*input);
        // No scene yet: still show a frame, so the window is not left blank.
        if (renderer.framesPresented() == presented) renderer.present(engine);
        mixer.sync(engine);
        ++frames;

        if (options.screenshotAfterFrames != 0 && frames == options.screenshotAfterFrames) {
            if (!renderer.saveScreenshot(options.screenshotPath)) result = 2;
            else eng::logLine("Screenshot: frame " + std::to_string(frames) + " written to " + options.screenshotPath);
            if (options.quitAfterScreenshot) break;
        }
        if (engine.quitRequested()) break;
        if (options.maxFrames != 0 && frames >= options.maxFrames) break;
        // Renderers that claim vsync do not always wait (a software one, no
        // GPU); keep to the display's rate when a frame came back early.
        double budget = 1.0 / window.refreshRate();
        double spent = double(SDL_GetPerformanceCounter() - loopStart) / double(SDL_GetPerformanceFrequency());
        if (spent < budget * 0.9) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
        loopStart = SDL_GetPerformanceCounter();
    }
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
