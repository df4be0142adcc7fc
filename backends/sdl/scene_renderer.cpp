#include "sdl/scene_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "eng/log.hpp"

namespace sdl {

struct SceneRenderer::Offscreen {
    SDL_Surface* surface = nullptr;
    ~Offscreen() {
        if (surface) SDL_FreeSurface(surface);
    }
};

namespace {

// Pictures unused for this many frames are let go.
constexpr std::uint64_t kEvictAfterFrames = 240;
constexpr std::uint64_t kEvictEvery = 60;
constexpr int kRasterLimit = 4096;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color toSdl(const eng::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// A quad given by the screen points where the texture's corners land:
// top-left, top-right, bottom-left, bottom-right of the texture, with the
// texture coordinates there (SDL's: origin top-left, v down).
struct Quad {
    SDL_FPoint p[4];
    SDL_FPoint t[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
};

bool onScreen(const Quad& q, int w, int h) {
    float minX = q.p[0].x, maxX = q.p[0].x, minY = q.p[0].y, maxY = q.p[0].y;
    for (const auto& p : q.p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return maxX > 0 && minX < w && maxY > 0 && minY < h && maxX > minX && maxY > minY;
}

void drawQuad(SDL_Renderer* r, SDL_Texture* tex, const Quad& q, SDL_Color color) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {q.p[i], color, q.t[i]};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(r, tex, v, 4, idx, 6);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* windowRenderer, std::string assetRoot)
    : renderer_(windowRenderer), svg_(std::move(assetRoot)) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        int limit = std::min(info.max_texture_width, info.max_texture_height);
        if (limit > 0) maxTexture_ = std::min(kRasterLimit, limit);
    }
}

SceneRenderer::SceneRenderer(OffscreenKey, std::string assetRoot)
    : offscreen_(std::make_unique<Offscreen>()), svg_(std::move(assetRoot)) {}

std::unique_ptr<SceneRenderer> SceneRenderer::offscreen(std::string assetRoot) {
    return std::make_unique<SceneRenderer>(OffscreenKey{}, std::move(assetRoot));
}

SceneRenderer::~SceneRenderer() {
    dropCaches();
    if (frame_) SDL_DestroyTexture(frame_);
    if (offscreen_ && renderer_) SDL_DestroyRenderer(renderer_);
}

void SceneRenderer::dropCaches() {
    for (auto& [k, p] : pictures_) SDL_DestroyTexture(p.texture);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    pictures_.clear();
    texts_.clear();
}

int SceneRenderer::rasterStep(float pixels, int limit) {
    int px = static_cast<int>(std::ceil(std::max(1.0f, pixels) - 1e-3f));
    int pow2 = 1;
    while (pow2 * 2 <= px) pow2 *= 2;
    int step = std::max(16, pow2 / 4);
    int rounded = (px + step - 1) / step * step;
    return std::clamp(rounded, 1, std::max(1, limit));
}

bool SceneRenderer::prepareTarget(int w, int h) {
    if (offscreen_) {
        if (offscreen_->surface && width_ == w && height_ == h) return true;
        // A new surface needs a new software renderer, and textures belong to it.
        dropCaches();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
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
        width_ = w;
        height_ = h;
        return true;
    }
    if (!renderer_) return false;
    if (frame_ && width_ == w && height_ == h) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame_) {
        eng::logLine(std::string("Renderer: cannot make the frame texture: ") + SDL_GetError());
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

void SceneRenderer::present(const eng::Engine& engine) {
    if (!prepareTarget(engine.screenWidth(), engine.screenHeight())) return;
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawScene(engine);
    for (const eng::OverlayDraw& d : engine.overlayDraws()) drawOverlay(d);
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
    ++frames_;
    if (frames_ % kEvictEvery == 0) evictUnused();
}

void SceneRenderer::drawScene(const eng::Engine& engine) {
    const eng::Scene* scene = engine.currentScene();
    if (!scene) return;
    struct Item {
        float z;
        const eng::GameObject* obj;
    };
    std::vector<Item> items;
    scene->forEach([&](eng::GameObject& o) {
        if (o.destroyed() || !o.activeInHierarchy()) return;
        bool sprite = o.renderer() && o.renderer()->enabled;
        bool text = o.text() && o.text()->enabled && !o.text()->text.empty();
        if (sprite || text) items.push_back({o.position().z, &o});
    });
    // Far to near; scene order among equals.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
    for (const Item& it : items) {
        if (it.obj->renderer() && it.obj->renderer()->enabled) drawSprite(engine, *it.obj);
        if (it.obj->text() && it.obj->text()->enabled && !it.obj->text()->text.empty()) drawText(engine, *it.obj);
    }
}

void SceneRenderer::drawSprite(const eng::Engine& engine, const eng::GameObject& o) {
    const eng::SpriteRenderer& s = *o.renderer();
    eng::Vec3 c = o.position();
    eng::Vec3 scale = o.lossyScale();
    float hx = s.size.x * scale.x / 2, hy = s.size.y * scale.y / 2;
    auto at = [&](float x, float y) {
        eng::Vec2 p = engine.worldToScreen({x, y, c.z});
        return SDL_FPoint{p.x, p.y};
    };
    // Vertex order of the quad: left-bottom, right-bottom, left-top, right-top.
    SDL_FPoint lb = at(c.x - hx, c.y - hy), rb = at(c.x + hx, c.y - hy);
    SDL_FPoint lt = at(c.x - hx, c.y + hy), rt = at(c.x + hx, c.y + hy);
    Quad q;
    q.p[0] = lb;
    q.p[1] = rb;
    q.p[2] = lt;
    q.p[3] = rt;
    // Texture v grows upward in the game, downward in SDL.
    for (int i = 0; i < 4; ++i) q.t[i] = {s.uv[i].x, 1 - s.uv[i].y};
    if (!onScreen(q, width_, height_)) return;

    SDL_Texture* tex = nullptr;
    if (!s.texture.empty()) {
        // The whole texture is rasterised so that the shown part covers its
        // on-screen pixels one to one.
        float uSpan = std::max(std::fabs(s.uv[1].x - s.uv[0].x), 1.0f / 16);
        float vSpan = std::max(std::fabs(s.uv[2].y - s.uv[0].y), 1.0f / 16);
        float drawnW = std::fabs(rb.x - lb.x) / uSpan;
        float drawnH = std::fabs(lt.y - lb.y) / vSpan;
        tex = picture(s.texture, drawnW, drawnH);
        if (!tex) return;
    }
    drawQuad(renderer_, tex, q, toSdl(s.color));
}

void SceneRenderer::drawText(const eng::Engine& engine, const eng::GameObject& o) {
    const eng::TextMesh& t = *o.text();
    eng::Vec3 scale = o.lossyScale();
    if (scale.y == 0 || scale.x == 0) return;
    float lineHeight = t.characterSize * std::fabs(scale.y) * engine.pixelsPerUnit();
    if (lineHeight < 1) return;
    const Text* pic = text(t.text, lineHeight, t.anchor, t.bold);
    if (!pic) return;
    eng::Vec2 anchor = engine.worldToScreen(o.position());
    // Text is laid out at its line height; a wider or narrower x scale
    // stretches it, and a negative scale mirrors it.
    float fx = scale.x / std::fabs(scale.y);
    float fy = scale.y > 0 ? 1.0f : -1.0f;
    float left = anchor.x - pic->anchorX * fx, right = anchor.x + (pic->width - pic->anchorX) * fx;
    float top = anchor.y - pic->anchorY * fy, bottom = anchor.y + (pic->height - pic->anchorY) * fy;
    Quad q;
    q.p[0] = {left, top};
    q.p[1] = {right, top};
    q.p[2] = {left, bottom};
    q.p[3] = {right, bottom};
    if (!onScreen(q, width_, height_)) return;
    drawQuad(renderer_, pic->texture, q, toSdl(t.color));
}

void SceneRenderer::drawOverlay(const eng::OverlayDraw& d) {
    // (x, y) is where the texture's top-left lands; a negative width or height
    // runs the other way and so mirrors the texture.
    Quad q;
    q.p[0] = {d.x, d.y};
    q.p[1] = {d.x + d.w, d.y};
    q.p[2] = {d.x, d.y + d.h};
    q.p[3] = {d.x + d.w, d.y + d.h};
    if (!onScreen(q, width_, height_)) return;
    SDL_Texture* tex = picture(d.texture, std::fabs(d.w), std::fabs(d.h));
    if (!tex) return;
    drawQuad(renderer_, tex, q, {255, 255, 255, 255});
}

SDL_Texture* SceneRenderer::upload(const Image& img) {
    if (img.empty()) return nullptr;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!tex) {
        eng::logLine(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, img.pixels.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

SDL_Texture* SceneRenderer::picture(const std::string& name, float drawnW, float drawnH) {
    int w = rasterStep(drawnW, maxTexture_), h = rasterStep(drawnH, maxTexture_);
    PictureKey key{name, w, h};
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        auto img = svg_.render(name, w, h);
        SDL_Texture* tex = upload(img ? *img : placeholder(name, w, h));
        if (!tex) return nullptr;
        it = pictures_.emplace(key, Picture{tex, frames_}).first;
    }
    it->second.lastUsed = frames_;
    return it->second.texture;
}

Image SceneRenderer::placeholder(const std::string& name, int w, int h) {
    Image box = SvgRasteriser::placeholder(w, h);
    // The texture's name in dark grey, fitted inside the box.
    float line = std::min(h * 0.3f, 200.0f);
    TextPicture label = fonts_.render(name, line, eng::TextAnchor::Center, true);
    if (label.image.width > w * 0.85f && label.image.width > 0) {
        line *= w * 0.85f / label.image.width;
        label = fonts_.render(name, line, eng::TextAnchor::Center, true);
    }
    if (label.image.empty()) return box;
    int ox = static_cast<int>(std::lround(w / 2.0f - label.anchorX));
    int oy = static_cast<int>(std::lround(h / 2.0f - label.anchorY));
    for (int y = 0; y < label.image.height; ++y)
        for (int x = 0; x < label.image.width; ++x) {
            int bx = ox + x, by = oy + y;
            if (bx < 0 || by < 0 || bx >= box.width || by >= box.height) continue;
            std::uint32_t a = alphaOf(label.image.at(x, y));
            std::uint32_t& d = box.at(bx, by);
            auto mix = [a](std::uint32_t under, std::uint32_t over) { return (over * a + under * (255 - a)) / 255; };
            d = (std::uint32_t(alphaOf(d)) << 24) | (mix(redOf(d), 38) << 16) | (mix(greenOf(d), 38) << 8) |
                mix(blueOf(d), 38);
        }
    return box;
}

const SceneRenderer::Text* SceneRenderer::text(const std::string& s, float lineHeight, eng::TextAnchor anchor,
                                               bool bold) {
    int px = static_cast<int>(std::lround(lineHeight));
    TextKey key{s, px, static_cast<int>(anchor), bold};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextPicture pic = fonts_.render(s, static_cast<float>(px), anchor, bold);
        if (pic.image.empty()) return nullptr;
        SDL_Texture* tex = upload(pic.image);
        if (!tex) return nullptr;
        Text t{tex, pic.image.width, pic.image.height, pic.anchorX, pic.anchorY, frames_};
        it = texts_.emplace(key, t).first;
    }
    it->second.lastUsed = frames_;
    return &it->second;
}

void SceneRenderer::evictUnused() {
    auto stale = [this](std::uint64_t used) { return frames_ - used > kEvictAfterFrames; };
    std::erase_if(pictures_, [&](auto& kv) {
        if (!stale(kv.second.lastUsed)) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
    std::erase_if(texts_, [&](auto& kv) {
        if (!stale(kv.second.lastUsed)) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

std::optional<Image> SceneRenderer::lastFrame() {
    if (frames_ == 0 || !renderer_) return std::nullopt;
    Image img(width_, height_);
    if (offscreen_) {
        SDL_Surface* s = offscreen_->surface;
        SDL_LockSurface(s);
        for (int y = 0; y < height_; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * s->pitch);
            std::copy(row, row + width_, img.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_);
        }
        SDL_UnlockSurface(s);
    } else {
        // The frame texture keeps what was presented, whatever the window's
        // back buffer holds after the swap.
        SDL_SetRenderTarget(renderer_, frame_);
        int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), width_ * 4);
        SDL_SetRenderTarget(renderer_, nullptr);
        if (rc != 0) {
            eng::logLine(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
            return std::nullopt;
        }
    }
    for (auto& p : img.pixels) p |= 0xFF000000u;  // a frame is opaque
    return img;
}

bool SceneRenderer::saveScreenshot(const std::string& pngPath) {
    auto img = lastFrame();
    if (!img) {
        eng::logLine("Screenshot: no frame has been drawn yet; " + pngPath + " is not written");
        return false;
    }
    return savePng(*img, pngPath);
}

}  // namespace sdl
