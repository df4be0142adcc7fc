#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.hpp"
#include "sdl/run.hpp"
#include "sdl/mixer.hpp"
#include "sdl/scene_renderer.hpp"
#include "sound_library.hpp"
#include "eng/log.hpp"
#include "game_app.hpp"
#include "options.hpp"


int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "sum-siege: %s\n%s", error.c_str(), app::kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(app::kUsage, stdout);
        return 0;
    }
    app::Game game = app::makeGame(*options);
    eng::Engine& engine = *game.engine;

    if (options->headless) {
        if (options->driver) {
            // The menu scene loads with the first request that runs a frame,
            // so a "config" request can still set the device's language for
            // the first start.
            std::unique_ptr<sdl::SceneRenderer> renderer;
            app::Driver driver(engine, [&](const std::string& path, std::string& err) {
                if (!renderer) renderer = sdl::SceneRenderer::offscreen(engine.resources().root());
                if (!renderer) {
                    err = "no offscreen renderer";
                    return false;
                }
                renderer->present(engine);
                if (!renderer->saveScreenshot(path)) {
                    err = "could not write " + path;
                    return false;
                }
                return true;
            });
            return driver.run(stdin, stdout);
        }
        long frames = options->frames < 0 ? 600 : options->frames;
        for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame({});
        game.prefs->flush();
        std::fprintf(stderr, "sum-siege: ran %ld frames headless, scene %d\n", frames, engine.sceneIndex());
        return 0;
    }
    sdl::RunOptions run;
    run.width = options->width;
    run.height = options->height;
    run.assetRoot = engine.resources().root();
    if (options->screenshotAfter) {
        run.screenshotAfterFrames = static_cast<std::uint64_t>(*options->screenshotAfter);
        run.screenshotPath = options->screenshotPath;
    }
    run.stats = options->stats;
    run.liveStatsSeconds = options->liveStats ? 5.0 : 0.0;
    // The sounds are rendered in the background while the menu comes up.
    app::SoundLibrary sounds;
    sounds.startWorker();
    int rc = sdl::runWindowed(engine, run, [&sounds](const std::string& clip) { return sounds.get(clip); });
    game.prefs->flush();
    if (rc == 1) std::fprintf(stderr, "sum-siege: no window could be opened; try --headless\n");
    return rc;
}
