#include "sdl/scene_renderer.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "eng/log.hpp"

namespace sdl {

struct SceneRenderer::Offscreen {
    SDL_Surface* surface = nullptr;
    ~Offscreen() {
        if (surface) SDL_FreeSurface(surface);
    }
};

namespace {

// Pictures unused for this many presents are let go.
constexpr std::uint64_t kEvictAfterPasses = 240;
constexpr std::uint64_t kEvictEvery = 60;
constexpr int kRasterLimit = 4096;
// A size asked for on this many presents in a row counts as settled and gets
// its own picture.
constexpr int kSettlePasses = 2;
// While a size is still changing, a picture this much smaller than the drawn
// size is not stretched up; a stepped size is made instead.
constexpr float kMaxStretch = 1.25f;
// More changed rectangles than this, or more than this share of the screen,
// and the whole frame is drawn.
constexpr std::size_t kMaxDirtyRects = 24;
constexpr double kMaxDirtyShare = 0.6;

enum Kind { kSprite = 0, kText = 1, kOverlay = 2 };
enum Flip { kFlipX = 1, kFlipY = 2 };

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color toSdl(const eng::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool intersects(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// The whole pixels a rectangle touches, cut to the screen.
SDL_Rect pixelBounds(const SDL_FRect& f, int w, int h) {
    int x0 = std::max(0, static_cast<int>(std::floor(f.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(f.y)));
    int x1 = std::min(w, static_cast<int>(std::ceil(f.x + f.w)));
    int y1 = std::min(h, static_cast<int>(std::ceil(f.y + f.h)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool allOpaque(const Image& img) {
    return std::all_of(img.pixels.begin(), img.pixels.end(), [](std::uint32_t p) { return alphaOf(p) == 255; });
}

}  // namespace

bool SceneRenderer::Item::sameAs(const Item& o) const {
    return id == o.id && kind == o.kind && raster == o.raster && sameRect(src, o.src) && sameRect(dst, o.dst) &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           flip == o.flip;
}

SceneRenderer::SceneRenderer(SDL_Renderer* windowRenderer, std::string assetRoot)
    : renderer_(windowRenderer), svg_(std::move(assetRoot)) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        int limit = std::min(info.max_texture_width, info.max_texture_height);
        if (limit > 0) maxTexture_ = std::min(kRasterLimit, limit);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    }
    if (renderer_ && software_) window_ = SDL_RenderGetWindow(renderer_);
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
    for (auto* cache : {&pictures_, &texts_})
        for (auto& [k, r] : *cache) SDL_DestroyTexture(r.texture);
    pictures_.clear();
    texts_.clear();
    pending_.clear();
    items_.clear();
    shown_.clear();
    fullRedraw_ = true;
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
    if (!prepareTarget(engine.screenWidth(), engine.screenHeight())) return;
    collect(engine);
    bool changed = findDirty();
    if (passes_ % kEvictEvery == 0) evictUnused();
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
        for (const SDL_Rect& r : dirty_) {
            lastDrawnPixels_ += static_cast<std::uint64_t>(area(r));
            drawItems(&r);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderFlush(renderer_);
        if (window_) SDL_UpdateWindowSurfaceRects(window_, dirty_.data(), static_cast<int>(dirty_.size()));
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

void SceneRenderer::collect(const eng::Engine& engine) {
    items_.clear();
    objects_.clear();
    if (const eng::Scene* scene = engine.currentScene()) {
        scene->forEachActive([this](eng::GameObject& o) {
            if (o.destroyed()) return;
            bool sprite = o.renderer() && o.renderer()->enabled;
            bool text = o.text() && o.text()->enabled && !o.text()->text.empty();
            if (sprite || text) objects_.push_back({o.position().z, objects_.size(), &o});
        });
        // Far to near; scene order among equals.
        std::sort(objects_.begin(), objects_.end(), [](const Drawn& a, const Drawn& b) {
            return a.z != b.z ? a.z > b.z : a.order < b.order;
        });
        for (const Drawn& d : objects_) {
            const eng::GameObject& o = *d.object;
            if (o.renderer() && o.renderer()->enabled) addSprite(engine, o);
            if (o.text() && o.text()->enabled && !o.text()->text.empty()) addText(engine, o);
        }
    }
    const auto& overlay = engine.overlayDraws();
    for (std::size_t i = 0; i < overlay.size(); ++i) addOverlay(overlay[i], i);
}

void SceneRenderer::addSprite(const eng::Engine& engine, const eng::GameObject& o) {
    const eng::SpriteRenderer& s = *o.renderer();
    eng::Vec3 c = o.position();
    eng::Vec3 scale = o.lossyScale();
    float hx = s.size.x * scale.x / 2, hy = s.size.y * scale.y / 2;
    // The quad's corners: left-bottom (uv[0]), right-bottom (uv[1]), left-top (uv[2]).
    eng::Vec2 lb = engine.worldToScreen({c.x - hx, c.y - hy, c.z});
    eng::Vec2 rb = engine.worldToScreen({c.x + hx, c.y - hy, c.z});
    eng::Vec2 lt = engine.worldToScreen({c.x - hx, c.y + hy, c.z});
    SDL_FRect box{std::min(lb.x, rb.x), std::min(lb.y, lt.y), std::fabs(rb.x - lb.x), std::fabs(lt.y - lb.y)};
    // u across the screen from left to right, and v from top to bottom in
    // the picture's own rows (the game's v grows upward).
    bool leftIsLb = lb.x <= rb.x;
    float uLeft = leftIsLb ? s.uv[0].x : s.uv[1].x, uRight = leftIsLb ? s.uv[1].x : s.uv[0].x;
    bool topIsLt = lt.y <= lb.y;
    float vTop = 1 - (topIsLt ? s.uv[2].y : s.uv[0].y), vBottom = 1 - (topIsLt ? s.uv[0].y : s.uv[2].y);
    addPicture(&o, kSprite, s.texture, box, uLeft, uRight, vTop, vBottom, toSdl(s.color));
}

void SceneRenderer::addOverlay(const eng::OverlayDraw& d, std::size_t slot) {
    // (x, y) is where the texture's top-left lands; a negative width or height
    // runs the other way and so mirrors the texture.
    SDL_FRect box{std::min(d.x, d.x + d.w), std::min(d.y, d.y + d.h), std::fabs(d.w), std::fabs(d.h)};
    float uLeft = d.w >= 0 ? 0.0f : 1.0f, vTop = d.h >= 0 ? 0.0f : 1.0f;
    // The slot number stands for the draw's identity; the overlay is redone every frame.
    addPicture(reinterpret_cast<const void*>(slot + 1), kOverlay, d.texture, box, uLeft, 1 - uLeft, vTop, 1 - vTop,
               {255, 255, 255, 255});
}

void SceneRenderer::addPicture(const void* id, int kind, const std::string& texture, SDL_FRect box, float uLeft,
                               float uRight, float vTop, float vBottom, SDL_Color color) {
    if (box.w <= 0 || box.h <= 0) return;
    if (box.x + box.w <= 0 || box.x >= width_ || box.y + box.h <= 0 || box.y >= height_) return;
    Item it;
    it.id = id;
    it.kind = kind;
    it.color = color;
    if (software_) {
        // Whole pixels, so that copies are exact and a sub-pixel drift that
        // moves nothing on screen draws nothing.
        float x0 = std::round(box.x), y0 = std::round(box.y);
        box = {x0, y0, std::round(box.x + box.w) - x0, std::round(box.y + box.h) - y0};
        if (box.w <= 0 || box.h <= 0) return;
    }
    it.dst = box;
    if (!texture.empty()) {
        // The whole texture is rasterised so that the shown part covers its
        // on-screen pixels one to one, mirrored where the coordinates run backwards.
        float uSpan = std::max(std::fabs(uRight - uLeft), 1.0f / 16);
        float vSpan = std::max(std::fabs(vBottom - vTop), 1.0f / 16);
        int flags = (uLeft > uRight ? kFlipX : 0) | (vTop > vBottom ? kFlipY : 0);
        int w = std::clamp(static_cast<int>(std::lround(box.w / uSpan)), 1, maxTexture_);
        int h = std::clamp(static_cast<int>(std::lround(box.h / vSpan)), 1, maxTexture_);
        const Raster* r = cached(pictures_, {texture, flags, w, h}, true, [&](int rw, int rh) {
            auto img = svg_.render(texture, rw, rh, flags & kFlipX, flags & kFlipY);
            return upload(img ? *img : placeholder(texture, rw, rh));
        });
        if (!r) return;
        it.raster = r;
        // In a mirrored picture, coordinate u sits at 1 - u.
        float u0 = std::min(uLeft, uRight), u1 = std::max(uLeft, uRight);
        float v0 = std::min(vTop, vBottom), v1 = std::max(vTop, vBottom);
        if (flags & kFlipX) std::tie(u0, u1) = std::pair(1 - u1, 1 - u0);
        if (flags & kFlipY) std::tie(v0, v1) = std::pair(1 - v1, 1 - v0);
        int sx0 = static_cast<int>(std::lround(u0 * r->width)), sx1 = static_cast<int>(std::lround(u1 * r->width));
        int sy0 = static_cast<int>(std::lround(v0 * r->height)), sy1 = static_cast<int>(std::lround(v1 * r->height));
        it.src = {sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
        // An exact picture is copied one to one, whatever the rounding of the box.
        if (software_ && r->width == w && r->height == h) {
            it.dst.w = static_cast<float>(it.src.w);
            it.dst.h = static_cast<float>(it.src.h);
        }
    }
    finishItem(it);
}

void SceneRenderer::addText(const eng::Engine& engine, const eng::GameObject& o) {
    const eng::TextMesh& t = *o.text();
    eng::Vec3 scale = o.lossyScale();
    if (scale.y == 0 || scale.x == 0) return;
    float lineHeight = t.characterSize * std::fabs(scale.y) * engine.pixelsPerUnit();
    if (lineHeight < 1) return;
    int px = static_cast<int>(std::lround(lineHeight));
    int flags = static_cast<int>(t.anchor) * 2 + (t.bold ? 1 : 0);
    const Raster* pic = cached(texts_, {t.text, flags, 0, px}, false, [&](int, int rpx) {
        TextPicture p = fonts_.render(t.text, static_cast<float>(rpx), t.anchor, t.bold);
        if (p.image.empty()) return Raster{};
        Raster r = upload(p.image, p.anchorX, p.anchorY);
        r.lineHeight = rpx;
        return r;
    });
    if (!pic) return;
    eng::Vec2 anchor = engine.worldToScreen(o.position());
    // Text is laid out at its line height (a picture made for another height,
    // while the height is still changing, is scaled to it); a wider or
    // narrower x scale stretches it, and a negative scale mirrors it.
    float fy = static_cast<float>(px) / static_cast<float>(std::max(1, pic->lineHeight));
    float fx = fy * scale.x / std::fabs(scale.y);
    float left = anchor.x - pic->anchorX * std::fabs(fx), top = anchor.y - pic->anchorY * fy;
    Item item;
    item.id = &o;
    item.kind = kText;
    item.raster = pic;
    item.color = toSdl(t.color);
    item.src = {0, 0, pic->width, pic->height};
    item.dst = {left, top, pic->width * std::fabs(fx), pic->height * fy};
    if (fx < 0) {
        // Mirrored about the anchor.
        item.dst.x = anchor.x - (pic->width - pic->anchorX) * std::fabs(fx);
        item.flip = SDL_FLIP_HORIZONTAL;
    }
    if (scale.y < 0) {
        item.dst.y = anchor.y - (pic->height - pic->anchorY) * fy;
        item.flip = static_cast<SDL_RendererFlip>(item.flip | SDL_FLIP_VERTICAL);
    }
    if (software_) {
        float x0 = std::round(item.dst.x), y0 = std::round(item.dst.y);
        bool exact = std::fabs(fx) == 1.0f && fy == 1.0f;
        item.dst = {x0, y0, exact ? float(pic->width) : std::round(item.dst.x + item.dst.w) - x0,
                    exact ? float(pic->height) : std::round(item.dst.y + item.dst.h) - y0};
    }
    const SDL_FRect& d = item.dst;
    if (d.w <= 0 || d.h <= 0 || d.x + d.w <= 0 || d.x >= width_ || d.y + d.h <= 0 || d.y >= height_) return;
    finishItem(item);
}

void SceneRenderer::finishItem(Item& it) {
    it.bounds = pixelBounds(it.dst, width_, height_);
    if (it.bounds.w <= 0 || it.bounds.h <= 0) return;
    items_.push_back(it);
}

bool SceneRenderer::findDirty() {
    dirty_.clear();
    const SDL_Rect whole{0, 0, width_, height_};
    if (fullRedraw_) {
        fullRedraw_ = false;
        dirty_.push_back(whole);
        return true;
    }
    bool same = items_.size() == shown_.size();
    for (std::size_t i = 0; same && i < items_.size(); ++i) same = items_[i].sameAs(shown_[i]);
    if (same) return false;

    // Items found unchanged in the other list. Lists mostly differ by a few
    // items put in or taken out, so the search starts where the last match was.
    auto mark = [](const std::vector<Item>& from, const std::vector<Item>& in, std::vector<char>& kept) {
        kept.assign(from.size(), 0);
        std::ptrdiff_t offset = 0;
        for (std::size_t i = 0; i < from.size(); ++i) {
            auto guess = static_cast<std::ptrdiff_t>(i) + offset;
            if (guess >= 0 && guess < static_cast<std::ptrdiff_t>(in.size()) &&
                in[static_cast<std::size_t>(guess)].sameAs(from[i])) {
                kept[i] = 1;
                continue;
            }
            for (std::size_t j = 0; j < in.size(); ++j)
                if (in[j].sameAs(from[i])) {
                    kept[i] = 1;
                    offset = static_cast<std::ptrdiff_t>(j) - static_cast<std::ptrdiff_t>(i);
                    break;
                }
        }
    };
    mark(items_, shown_, keptNew_);
    mark(shown_, items_, keptOld_);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!keptNew_[i]) dirty_.push_back(items_[i].bounds);
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (!keptOld_[i]) dirty_.push_back(shown_[i].bounds);
    // Unchanged items that swapped places in the drawing order change what
    // covers what: draw the whole frame then.
    std::size_t a = 0, b = 0;
    while (true) {
        while (a < items_.size() && !keptNew_[a]) ++a;
        while (b < shown_.size() && !keptOld_[b]) ++b;
        if (a >= items_.size() || b >= shown_.size()) break;
        if (!items_[a].sameAs(shown_[b])) {
            dirty_.assign(1, whole);
            return true;
        }
        ++a;
        ++b;
    }
    // Overlapping rectangles become one; too many or too large, the whole frame.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < dirty_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < dirty_.size(); ++j)
                if (intersects(dirty_[i], dirty_[j])) {
                    dirty_[i] = unite(dirty_[i], dirty_[j]);
                    dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
    std::erase_if(dirty_, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    if (dirty_.empty()) return true;  // only invisible changes; nothing to draw, but the list moved on
    long long total = 0;
    for (const SDL_Rect& r : dirty_) total += area(r);
    if (dirty_.size() > kMaxDirtyRects || double(total) > kMaxDirtyShare * double(area(whole))) dirty_.assign(1, whole);
    return true;
}

void SceneRenderer::drawItems(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (clip) SDL_RenderFillRect(renderer_, clip);
    else SDL_RenderClear(renderer_);
    for (const Item& it : items_)
        if (!clip || intersects(it.bounds, *clip)) drawItem(it);
}

void SceneRenderer::drawItem(const Item& it) {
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

template <class Make>
const SceneRenderer::Raster* SceneRenderer::cached(Cache& cache, KeyView key, bool settleBySize, Make&& make) {
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastUsed = passes_;
        return &it->second;
    }
    // Not made at this size yet. If the thing was drawn at another size
    // just before, the size may still be changing: keep stretching the
    // nearest picture until the size holds.
    Raster* nearest = nullptr;
    long bestDistance = LONG_MAX;
    for (auto it = cache.lower_bound(KeyView{key.name, key.flags, INT_MIN, INT_MIN});
         it != cache.end() && it->first.name == key.name && it->first.flags == key.flags; ++it) {
        long d = std::labs(long(it->first.w) - key.w) + std::labs(long(it->first.h) - key.h);
        if (d < bestDistance) {
            bestDistance = d;
            nearest = &it->second;
        }
    }
    int w = key.w, h = key.h;
    if (nearest) {
        auto p = pending_.find(key);
        if (p == pending_.end()) p = pending_.emplace(CacheKey{std::string(key.name), key.flags, key.w, key.h}, Pending{}).first;
        p->second.passes = p->second.lastPass + 1 == passes_ ? p->second.passes + 1 : 1;
        p->second.lastPass = passes_;
        if (p->second.passes < kSettlePasses) {
            int nw = settleBySize ? nearest->width : 0;
            int nh = settleBySize ? nearest->height : nearest->lineHeight;
            bool bigEnough = nw * kMaxStretch >= w && nh * kMaxStretch >= h;
            if (bigEnough) {
                nearest->lastUsed = passes_;
                return nearest;
            }
            // Growing fast: a stepped size, kept for the frames to come.
            if (settleBySize) {
                w = rasterStep(float(w), maxTexture_);
                h = rasterStep(float(h), maxTexture_);
            } else {
                h = rasterStep(float(h), 2000);
            }
            if (auto it = cache.find(KeyView{key.name, key.flags, w, h}); it != cache.end()) {
                it->second.lastUsed = passes_;
                return &it->second;
            }
        } else {
            pending_.erase(p);
        }
    }
    Raster r = make(w, h);
    if (!r.texture) return nullptr;
    ++rasterised_;
    r.lastUsed = passes_;
    return &cache.emplace(CacheKey{std::string(key.name), key.flags, w, h}, r).first->second;
}

SceneRenderer::Raster SceneRenderer::upload(const Image& img, float anchorX, float anchorY) {
    Raster r;
    if (img.empty()) return r;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!tex) {
        eng::logLine(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        return r;
    }
    SDL_UpdateTexture(tex, nullptr, img.pixels.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    r.texture = tex;
    r.width = img.width;
    r.height = img.height;
    r.anchorX = anchorX;
    r.anchorY = anchorY;
    r.opaque = allOpaque(img);
    return r;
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

void SceneRenderer::evictUnused() {
    auto stale = [this](std::uint64_t used) { return passes_ - used > kEvictAfterPasses; };
    for (auto* cache : {&pictures_, &texts_})
        std::erase_if(*cache, [&](auto& kv) {
            if (!stale(kv.second.lastUsed)) return false;
            SDL_DestroyTexture(kv.second.texture);
            return true;
        });
    std::erase_if(pending_, [this](auto& kv) { return kv.second.lastPass + 1 < passes_; });
}

std::optional<Image> SceneRenderer::lastFrame() {
    if (drawn_ == 0 || !renderer_) return std::nullopt;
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
        // On a GPU the frame texture keeps what was presented, whatever the
        // window's back buffer holds after the swap; the software renderer
        // reads the window surface itself.
        if (frame_) SDL_SetRenderTarget(renderer_, frame_);
        int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), width_ * 4);
        if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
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
