#pragma once
// Draws the engine's current scene and overlay with SDL's 2D renderer.
//
// The world frame: one orthographic camera 10 units high centred on (0, 0),
// looking along +z; the visible x range follows the output's aspect. Objects
// with a larger world z are farther and drawn first; equal z keeps scene
// order. An object draws when it is active in the hierarchy and has an
// enabled sprite (its texture stretched over size x scale, centred on its
// position, tinted, texture coordinates honoured) or an enabled text. The
// overlay goes on top, in screen pixels.
//
// Every present first lists what the frame would draw. When the list is the
// one already on screen nothing is drawn or shown. Otherwise, on the software
// renderer only the rectangles where the two lists differ are drawn again and
// sent to the window; on a GPU the whole frame is drawn.
//
// Pictures and texts are rasterised once at exactly the pixel size they cover
// on screen (mirrored ones already mirrored), so drawing them is an unscaled
// copy. While an object's size is still changing from frame to frame (a
// zoom, a pop-in) the nearest picture already made is stretched instead, and
// the exact one is made once the size holds.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "eng/engine.hpp"
#include "sdl/image.hpp"
#include "sdl/svg_raster.hpp"
#include "sdl/text_raster.hpp"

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
    std::size_t cachedPictures() const { return pictures_.size() + texts_.size(); }
    // Pictures made by the rasterisers so far.
    std::uint64_t rasterised() const { return rasterised_; }
    // True when drawing goes through SDL's software renderer.
    bool software() const { return software_; }

    // Pixel sizes pictures are rasterised at while their drawn size is still
    // changing: the size rounded up to a step of a quarter of its power of
    // two (at least 16), at most `limit`.
    static int rasterStep(float pixels, int limit);

private:
    struct OffscreenKey {};

public:
    SceneRenderer(OffscreenKey, std::string assetRoot);

private:
    struct Offscreen;
    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float anchorX = 0, anchorY = 0;  // texts: where the object's position lands
        bool opaque = false;             // every pixel opaque: copied without blending
        int lineHeight = 0;              // texts: the line height it was laid out at
        std::uint64_t lastUsed = 0;
    };
    struct CacheKey {
        std::string name;
        int flags, w, h;
    };
    struct KeyView {
        std::string_view name;
        int flags, w, h;
    };
    struct KeyLess {
        using is_transparent = void;
        static std::tuple<std::string_view, int, int, int> tie(const CacheKey& k) { return {k.name, k.flags, k.w, k.h}; }
        static std::tuple<std::string_view, int, int, int> tie(const KeyView& k) { return {k.name, k.flags, k.w, k.h}; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return tie(a) < tie(b);
        }
    };
    using Cache = std::map<CacheKey, Raster, KeyLess>;
    struct Pending {
        std::uint64_t lastPass = 0;
        int passes = 0;
    };
    // One thing the frame draws.
    struct Item {
        const void* id = nullptr;  // the object, or the overlay's slot
        int kind = 0;              // sprite, text or overlay
        const Raster* raster = nullptr;  // null: a plain coloured rectangle
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_Color color{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Rect bounds{};  // whole pixels covered
        bool sameAs(const Item& o) const;
    };

    bool prepareTarget(int w, int h);
    void collect(const eng::Engine& engine);
    void addSprite(const eng::Engine& engine, const eng::GameObject& o);
    void addText(const eng::Engine& engine, const eng::GameObject& o);
    void addOverlay(const eng::OverlayDraw& d, std::size_t slot);
    // A picture item covering the screen box [left, right] x [top, bottom]
    // with texture coordinates u (left to right) and v (top to bottom, 0 at
    // the picture's top).
    void addPicture(const void* id, int kind, const std::string& texture, SDL_FRect box, float uLeft, float uRight,
                    float vTop, float vBottom, SDL_Color color);
    void finishItem(Item& it);
    bool findDirty();
    void drawItems(const SDL_Rect* clip);
    void drawItem(const Item& it);
    template <class Make>
    const Raster* cached(Cache& cache, KeyView key, bool settleBySize, Make&& make);
    Raster upload(const Image& img, float anchorX = 0, float anchorY = 0);
    Image placeholder(const std::string& name, int w, int h);
    void evictUnused();
    void dropCaches();

    SDL_Renderer* renderer_ = nullptr;      // where drawing goes
    SDL_Window* window_ = nullptr;          // software: the window whose surface is drawn
    std::unique_ptr<Offscreen> offscreen_;  // set in offscreen mode
    SDL_Texture* frame_ = nullptr;          // GPU: the frame, kept for screenshots and re-shows
    bool software_ = true;
    int width_ = 0, height_ = 0;
    int maxTexture_ = 4096;
    std::uint64_t passes_ = 0, drawn_ = 0, rasterised_ = 0, lastDrawnPixels_ = 0;
    bool fullRedraw_ = true;
    bool exposed_ = false;
    SvgRasteriser svg_;
    TextRasteriser fonts_;
    Cache pictures_, texts_;
    std::map<CacheKey, Pending, KeyLess> pending_;
    std::vector<Item> items_, shown_;
    struct Drawn {
        float z;
        std::size_t order;
        const eng::GameObject* object;
    };
    std::vector<Drawn> objects_;  // this frame's drawn objects, far to near
    std::vector<SDL_Rect> dirty_;
    std::vector<char> keptNew_, keptOld_;  // items unchanged between the two lists
};

}  // namespace sdl
