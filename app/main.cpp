#include <cstdio>
#include <string>
#include <vector>

#include "driver/driver.hpp"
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
            app::Driver driver(engine);
            return driver.run(stdin, stdout);
        }
        long frames = options->frames < 0 ? 600 : options->frames;
        for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame({});
        game.prefs->flush();
        std::fprintf(stderr, "sum-siege: ran %ld frames headless, scene %d\n", frames, engine.sceneIndex());
        return 0;
    }
    std::fprintf(stderr, "sum-siege: this build has no window yet; run with --headless\n");
    return 1;
}
