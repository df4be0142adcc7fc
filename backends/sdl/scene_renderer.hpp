#pragma once
// Draws the engine's draw list (eng/draw_list.hpp: the scene far to near,
// then the overlay) with SDL's 2D renderer, and keeps the last frame for
// screenshots.
//
// Every present first turns the draw list into what the frame would copy
// (sdl/frame_items.hpp). When that is what is already on screen nothing is
// drawn or shown. Otherwise, on the software renderer only the rectangles
// where the two differ (sdl/dirty_rects.hpp) are drawn again and sent to the
// window; on a GPU the whole frame is drawn. Pictures and texts come from
// sdl/raster_cache.hpp, made at the pixel size they cover.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/draw_list.hpp"
#include "eng/engine.hpp"
#include "sdl/dirty_rects.hpp"
#include "sdl/frame_items.hpp"
#include "sdl/image.hpp"
#include "sdl/raster_cache.hpp"

namespace sdl {

class SceneRenderer : public eng::Presenter {
public:
    // Draws into a window's renderer and shows it; the window owns it.
    SceneRenderer(SDL_Renderer* windowRenderer, std::string assetRoot = SUMSIEGE_ASSET_DIR);
    // Draws into a software surface of the engine's screen size, with no
    // window or display at all (headless screenshots).
    static std::unique_ptr<SceneRenderer> offscreen(std::string assetRoot = SUMSIEGE_ASSET_DIR);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void present(const eng::Engine& engine) override;
    // The next present shows the whole frame again (the window was uncovered
    // or its contents lost).
    void invalidate() { exposed_ = true; }
    // The next present draws the whole frame anew.
    void redrawAll() { fullRedraw_ = true; }

    // The last presented frame; nothing before the first present.
    std::optional<Image> lastFrame();
    // Writes the last presented frame as a PNG; false (and a log line) when
    // nothing was presented yet or the file cannot be written.
    bool saveScreenshot(const std::string& pngPath);

    // Frames that drew something; presents that found nothing changed do not count.
    std::uint64_t framesDrawn() const { return drawn_; }
    // Calls of present().
    std::uint64_t passes() const { return passes_; }
    // Pixels drawn again by the last frame that drew (the whole screen on a GPU).
    std::uint64_t lastDrawnPixels() const { return lastDrawnPixels_; }
    // Pictures and texts currently held, for watching the caches.
    std::size_t cachedPictures() const { return rasters_.size(); }
    // Pictures made by the rasterisers so far.
    std::uint64_t rasterised() const { return rasters_.made(); }
    // True when drawing goes through SDL's software renderer.
    bool software() const { return software_; }

private:
    struct OffscreenKey {};

public:
    SceneRenderer(OffscreenKey, std::string assetRoot);

private:
    struct Offscreen {
        SDL_Surface* surface = nullptr;
        ~Offscreen() {
            if (surface) SDL_FreeSurface(surface);
        }
    };

    bool prepareTarget(int w, int h);
    void drawItems(const SDL_Rect* clip);
    void drawItem(const FrameItem& it);
    void dropCaches();

    SDL_Renderer* renderer_ = nullptr;      // where drawing goes
    SDL_Window* window_ = nullptr;          // software: the window whose surface is drawn
    std::unique_ptr<Offscreen> offscreen_;  // set in offscreen mode
    SDL_Texture* frame_ = nullptr;          // GPU: the frame, kept for screenshots and re-shows
    bool software_ = true;
    int width_ = 0, height_ = 0;
    std::uint64_t passes_ = 0, drawn_ = 0, lastDrawnPixels_ = 0;
    bool fullRedraw_ = true;
    bool exposed_ = false;
    int lastSceneIndex_ = -1;  // the scene shown by the last present
    RasterCache rasters_;
    eng::DrawList list_;
    std::vector<FrameItem> items_, shown_;
    DirtyRects dirty_;
};

}  // namespace sdl
