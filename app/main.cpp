#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "asset_folder.hpp"
#include "child_answers.hpp"
#include "driver/driver.hpp"
#include "sdl/run.hpp"
#include "sdl/mixer.hpp"
#include "sdl/scene_renderer.hpp"
#include "sdl/display_errors.hpp"
#include "sdl/espeak_speech.hpp"
#include "sdl/video_start.hpp"
#include "sound_library.hpp"
#include "eng/log.hpp"
#include "game_app.hpp"
#include "options.hpp"
#include "report_file.hpp"

namespace {

eng::Prefs* storeToKeep = nullptr;
void keepStore() {
    if (storeToKeep) storeToKeep->flush();
}

volatile std::sig_atomic_t stopHeadless = 0;
void onStopSignal(int) { stopHeadless = 1; }

// Video stays up from the display check to the end, so the window's own
// start finds it ready.
struct VideoScope {
    ~VideoScope() {
        if (!sdl::windowLostFromOutside()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures and sounds are big buffers that come and go with the screens
    // (a rasterised background is 3.6 MB at 1280x720). A fixed threshold keeps
    // every such buffer in its own mapping, handed back to the system when it
    // is freed; glibc's default raises the threshold after the first free, and
    // the heap then keeps the freed room resident for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
#endif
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
    if (options->version) {
        std::fputs(app::kVersionLine, stdout);
        return 0;
    }
    app::AssetFolder assets = app::findAssetFolder(app::assetSearchFor(options->assets));
    if (assets.dir.empty()) {
        std::fprintf(stderr, "sum-siege: %s\n", assets.error.c_str());
        return 2;
    }
    // Without a display say so at once, before anything is loaded. Writing the
    // report or forgetting the answers opens no window, so it needs none.
    std::optional<VideoScope> video;
    if (!options->headless && !options->report && !options->forgetHistory) {
        std::string tried;
        if (!sdl::startVideo(tried)) {
            std::fprintf(stderr,
                         "sum-siege: no display to open a window on (tried %s); run with --headless to play "
                         "without a window\n",
                         tried.c_str());
            return 2;
        }
        video.emplace();
    }
    app::Game game = app::makeGame(*options, assets.dir);
    eng::Engine& engine = *game.engine;

    if (options->report) {
        std::string error;
        const std::optional<std::string> page = app::reportOf(game, options->child, error);
        if (!page) {
            std::fprintf(stderr, "sum-siege: %s; no report written\n", error.c_str());
            return 2;
        }
        if (!app::writeTextFile(*options->report, *page)) {
            std::fprintf(stderr, "sum-siege: could not write the report to %s\n", options->report->c_str());
            return 1;
        }
        std::fprintf(stderr, "sum-siege: wrote the progress report to %s\n", options->report->c_str());
        return 0;
    }

    if (options->forgetHistory) {
        std::string error;
        const std::optional<app::Forgotten> gone = app::forgetHistoryOf(game, options->child, error);
        if (!gone) {
            std::fprintf(stderr, "sum-siege: %s\n", error.c_str());
            return 2;
        }
        game.prefs->flush();
        const std::string whose = gone->name.empty() ? std::string("the saved answers")
                                                     : "the saved answers of " + eng::quotedForLog(gone->name);
        std::fprintf(stderr, "sum-siege: erased %s (%zu answers); stars, levels and settings stay\n", whose.c_str(),
                     gone->answers);
        return 0;
    }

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
            }, game.childPrefs.get());
            return driver.run(stdin, stdout);
        }
        long frames = options->frames < 0 ? 600 : options->frames;
        std::signal(SIGTERM, onStopSignal);
        std::signal(SIGINT, onStopSignal);
        for (long i = 0; i < frames && !engine.quitRequested() && !stopHeadless; ++i) engine.frame({});
        game.prefs->flush();
        std::fprintf(stderr, "sum-siege: ran %ld frames headless, scene %d\n", frames, engine.sceneIndex());
        return 0;
    }
    sdl::RunOptions run;
    // The window as it was left last time, unless the command line says.
    eng::Prefs& prefs = *game.prefs;
    run.width = options->width;
    run.height = options->height;
    if (!options->sizeGiven) {
        int w = prefs.getInt(eng::Display::kWidthKey), h = prefs.getInt(eng::Display::kHeightKey);
        if (w >= 64 && h >= 64 && w <= 16384 && h <= 16384) {
            run.width = w;
            run.height = h;
        }
    }
    run.fullscreen = options->fullscreen.value_or(prefs.getInt(eng::Display::kFullscreenKey) == 1);
    if (options->fullscreen) prefs.setInt(eng::Display::kFullscreenKey, *options->fullscreen ? 1 : 0);
    run.assetRoot = engine.resources().root();
    if (options->screenshotAfter) {
        run.screenshotAfterFrames = static_cast<std::uint64_t>(*options->screenshotAfter);
        run.screenshotPath = options->screenshotPath;
    }
    run.stats = options->stats;
    run.liveStatsSeconds = options->liveStats ? 5.0 : 0.0;
    // The sounds are rendered in the background while the menu comes up.
    storeToKeep = game.prefs.get();
    sdl::setLastWordsOnDisplayLoss(keepStore);
    app::SoundLibrary sounds;
    sounds.startWorker();
    const char* path = std::getenv("PATH");
    sdl::EspeakSpeech speech(path ? path : "");
    engine.setSpeech(speech);
    int rc = sdl::runWindowed(engine, run, [&sounds, &speech](const std::string& clip) {
        return clip.starts_with(eng::kSpokenClipPrefix) ? speech.samples(clip) : sounds.get(clip);
    });
    game.prefs->flush();
    if (rc == 1) {
        std::fprintf(stderr, "sum-siege: no window could be opened; run with --headless to play without a window\n");
        return 2;
    }
    return rc;
}
