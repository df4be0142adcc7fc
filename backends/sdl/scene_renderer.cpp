#include "sdl/scene_renderer.hpp"

#include <algorithm>
#include <cstring>

#include "eng/log.hpp"

namespace sdl {

namespace {

// Pictures unused for a while are looked for every this many presents.
constexpr std::uint64_t kEvictEvery = 60;

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* windowRenderer, std::string assetRoot)
    : renderer_(windowRenderer), rasters_(std::move(assetRoot)) {
    int maxTexture = eng::kLargestPicture;
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        int limit = std::min(info.max_texture_width, info.max_texture_height);
        if (limit > 0) maxTexture = std::min(eng::kLargestPicture, limit);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    }
    if (renderer_ && software_) window_ = SDL_RenderGetWindow(renderer_);
    rasters_.setRenderer(renderer_, maxTexture);
}

SceneRenderer::SceneRenderer(OffscreenKey, std::string assetRoot)
    : offscreen_(std::make_unique<Offscreen>()), rasters_(std::move(assetRoot)) {}

std::unique_ptr<SceneRenderer> SceneRenderer::offscreen(std::string assetRoot) {
    return std::make_unique<SceneRenderer>(OffscreenKey{}, std::move(assetRoot));
}

SceneRenderer::~SceneRenderer() {
    dropCaches();
    if (frame_) SDL_DestroyTexture(frame_);
    if (offscreen_ && renderer_) SDL_DestroyRenderer(renderer_);
}

void SceneRenderer::dropCaches() {
    rasters_.clear();
    items_.clear();
    shown_.clear();
    fullRedraw_ = true;
}

bool SceneRenderer::prepareTarget(int w, int h) {
    if (offscreen_) {
        if (offscreen_->surface && width_ == w && height_ == h) return true;
        // A new surface needs a new software renderer, and textures belong to it.
        dropCaches();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        rasters_.setRenderer(nullptr, eng::kLargestPicture);
        if (offscreen_->surface) SDL_FreeSurface(offscreen_->surface);
        offscreen_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!offscreen_->surface) {
            eng::logLine(std::string("Renderer: cannot make an offscreen frame: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(offscreen_->surface);
        if (!renderer_) {
            eng::logLine(std::string("Renderer: no software renderer: ") + SDL_GetError());
            return false;
        }
        rasters_.setRenderer(renderer_, eng::kLargestPicture);
        width_ = w;
        height_ = h;
        return true;
    }
    if (!renderer_) return false;
    if (software_) {
        // SDL's software renderer follows the window surface across resizes;
        // what it held is gone then, so the next frame is drawn whole.
        if (width_ != w || height_ != h) fullRedraw_ = true;
        width_ = w;
        height_ = h;
        return true;
    }
    if (frame_ && width_ == w && height_ == h) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame_) {
        eng::logLine(std::string("Renderer: cannot make the frame texture: ") + SDL_GetError());
        return false;
    }
    width_ = w;
    height_ = h;
    fullRedraw_ = true;
    return true;
}

void SceneRenderer::present(const eng::Engine& engine) {
    ++passes_;
    rasters_.nextPass();
    if (!prepareTarget(engine.screenWidth(), engine.screenHeight())) return;
    // Another scene (the menu after the battle, or the other way) redraws the
    // whole screen and shares little with the last one: its pictures are let
    // go before the new ones are made, so the two screens' pictures are never
    // held at once. A reload of the same scene (the next level) keeps them.
    if (engine.sceneIndex() != lastSceneIndex_) {
        if (lastSceneIndex_ != -1) dropCaches();
        lastSceneIndex_ = engine.sceneIndex();
    }
    list_.build(engine);
    items_.clear();
    const FrameShape shape{width_, height_, software_};
    for (const eng::DrawItem& item : list_.items()) addFrameItem(item, shape, rasters_, items_);
    bool changed = true;
    if (fullRedraw_) {
        fullRedraw_ = false;
        dirty_.all(width_, height_);
    } else {
        changed = dirty_.find(items_, shown_, width_, height_);
    }
    if (passes_ % kEvictEvery == 0) rasters_.evictUnused();
    if (!changed) {
        if (!exposed_) return;
        exposed_ = false;
        // Nothing new to draw; show again what was drawn.
        if (window_) {
            SDL_UpdateWindowSurface(window_);
        } else if (frame_) {
            SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
            SDL_RenderPresent(renderer_);
        }
        return;
    }
    exposed_ = false;
    ++drawn_;
    if (software_) {
        lastDrawnPixels_ = 0;
        for (const SDL_Rect& r : dirty_.rects()) {
            lastDrawnPixels_ += static_cast<std::uint64_t>(r.w) * static_cast<std::uint64_t>(r.h);
            drawItems(&r);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderFlush(renderer_);
        if (window_)
            SDL_UpdateWindowSurfaceRects(window_, dirty_.rects().data(), static_cast<int>(dirty_.rects().size()));
    } else {
        lastDrawnPixels_ = static_cast<std::uint64_t>(width_) * static_cast<std::uint64_t>(height_);
        SDL_SetRenderTarget(renderer_, frame_);
        drawItems(nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    shown_.swap(items_);
}

void SceneRenderer::drawItems(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (clip) SDL_RenderFillRect(renderer_, clip);
    else SDL_RenderClear(renderer_);
    for (const FrameItem& it : items_)
        if (!clip || overlaps(it.bounds, *clip)) drawItem(it);
}

void SceneRenderer::drawItem(const FrameItem& it) {
    if (!it.raster) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, it.color.r, it.color.g, it.color.b, it.color.a);
        SDL_RenderFillRectF(renderer_, &it.dst);
        return;
    }
    SDL_Texture* tex = it.raster->texture;
    SDL_SetTextureColorMod(tex, it.color.r, it.color.g, it.color.b);
    SDL_SetTextureAlphaMod(tex, it.color.a);
    // An opaque picture at full strength is a plain copy.
    SDL_SetTextureBlendMode(tex, it.raster->opaque && it.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (it.flip != SDL_FLIP_NONE) SDL_RenderCopyExF(renderer_, tex, &it.src, &it.dst, 0, nullptr, it.flip);
    else SDL_RenderCopyF(renderer_, tex, &it.src, &it.dst);
}

}  // namespace sdl
