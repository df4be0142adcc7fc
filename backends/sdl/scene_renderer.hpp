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
// Pictures are rasterised at the size they cover on screen (rounded up to a
// step) and cached per texture and size, so a resize or a zoom re-rasterises.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "eng/engine.hpp"
#include "sdl/image.hpp"
#include "sdl/svg_raster.hpp"
#include "sdl/text_raster.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class SceneRenderer : public eng::Presenter {
public:
    // Draws into a window's renderer and presents it; the window owns it.
    SceneRenderer(SDL_Renderer* windowRenderer, std::string assetRoot = SUMSIEGE_ASSET_DIR);
    // Draws into a software surface of the engine's screen size, with no
    // window or display at all (headless screenshots).
    static std::unique_ptr<SceneRenderer> offscreen(std::string assetRoot = SUMSIEGE_ASSET_DIR);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void present(const eng::Engine& engine) override;

    // The last presented frame; nothing before the first present.
    std::optional<Image> lastFrame();
    // Writes the last presented frame as a PNG; false (and a log line) when
    // nothing was presented yet or the file cannot be written.
    bool saveScreenshot(const std::string& pngPath);

    std::uint64_t framesPresented() const { return frames_; }
    // Pictures currently held, for watching the caches.
    std::size_t cachedPictures() const { return pictures_.size() + texts_.size(); }

    // Pixel sizes pictures are rasterised at: the drawn size rounded up to a
    // step of a quarter of its power of two (at least 16), at most `limit`.
    static int rasterStep(float pixels, int limit);

private:
    struct OffscreenKey {};

public:
    SceneRenderer(OffscreenKey, std::string assetRoot);

private:
    struct Offscreen;
    struct Picture {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float anchorX = 0, anchorY = 0;
        std::uint64_t lastUsed = 0;
    };
    using PictureKey = std::tuple<std::string, int, int>;
    using TextKey = std::tuple<std::string, int, int, bool>;

    bool prepareTarget(int w, int h);
    void drawScene(const eng::Engine& engine);
    void drawSprite(const eng::Engine& engine, const eng::GameObject& o);
    void drawText(const eng::Engine& engine, const eng::GameObject& o);
    void drawOverlay(const eng::OverlayDraw& d);
    SDL_Texture* picture(const std::string& name, float drawnW, float drawnH);
    const Text* text(const std::string& s, float lineHeight, eng::TextAnchor anchor, bool bold);
    SDL_Texture* upload(const Image& img);
    Image placeholder(const std::string& name, int w, int h);
    void evictUnused();
    void dropCaches();

    SDL_Renderer* renderer_ = nullptr;      // where drawing goes
    std::unique_ptr<Offscreen> offscreen_;  // set in offscreen mode
    SDL_Texture* frame_ = nullptr;          // windowed mode: the frame, kept for screenshots
    int width_ = 0, height_ = 0;
    int maxTexture_ = 4096;
    std::uint64_t frames_ = 0;
    SvgRasteriser svg_;
    TextRasteriser fonts_;
    std::map<PictureKey, Picture> pictures_;
    std::map<TextKey, Text> texts_;
};

}  // namespace sdl
