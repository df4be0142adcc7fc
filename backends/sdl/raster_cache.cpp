/*
 * Hands out textures from two maps, one for pictures and one for texts, keyed by name, flags and
 * pixel size. picture() and text() each build a key and a function that makes the raster, and
 * cached() decides between an exact match, a stretched neighbour and a new texture. The pass
 * counter ties it together: nextPass() moves it on, lookups stamp what they return with it, and
 * both settling and eviction measure age by it. A renderer has to be set before anything is asked
 * for.
 */
#include "sdl/raster_cache.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "eng/draw_list.hpp"
#include "eng/log.hpp"

namespace sdl {

namespace {

// Pictures unused for this many presents are let go.
constexpr std::uint64_t kEvictAfterPasses = 240;
// A size asked for on this many presents in a row counts as settled and gets
// its own picture.
constexpr int kSettlePasses = 2;
// While a size is still changing, a picture this much smaller than the drawn
// size is not stretched up; a stepped size is made instead.
constexpr float kMaxStretch = 1.25f;
// Texts are laid out at most this many pixels a line while their height changes.
constexpr int kLargestSteppedLine = 2000;

// Bits joined into the key's flags, so each of the four mirrorings is an entry of its own.
enum Flip { kFlipX = 1, kFlipY = 2 };

bool allOpaque(const Image& img) {
    return std::all_of(img.pixels.begin(), img.pixels.end(), [](std::uint32_t p) { return alphaOf(p) == 255; });
}

}  // namespace

RasterCache::RasterCache(std::string assetRoot) : svg_(std::move(assetRoot)) {}

RasterCache::~RasterCache() { clear(); }

void RasterCache::setRenderer(SDL_Renderer* renderer, int maxTexture) {
    renderer_ = renderer;
    maxTexture_ = maxTexture;
}

// A Raster holds a bare texture pointer, so the textures are destroyed before the maps forget
// them. Raster pointers handed out earlier dangle after this.
void RasterCache::clear() {
    for (auto* cache : {&pictures_, &texts_})
        for (auto& [k, r] : *cache) SDL_DestroyTexture(r.texture);
    pictures_.clear();
    texts_.clear();
    pending_.clear();
}

const Raster* RasterCache::picture(std::string_view texture, bool mirrorX, bool mirrorY, int w, int h) {
    int flags = (mirrorX ? kFlipX : 0) | (mirrorY ? kFlipY : 0);
    // The maker gets its size from cached(), which may be a stepped one rather than w x h.
    return cached(pictures_, {texture, flags, w, h}, true, [&](int rw, int rh) {
        std::string name(texture);
        auto img = svg_.render(name, rw, rh, mirrorX, mirrorY);
        return upload(img ? *img : placeholder(name, rw, rh));
    });
}

const Raster* RasterCache::text(std::string_view text, eng::TextAnchor anchor, bool bold, int lineHeight) {
    // Bold takes the lowest bit and the anchor the bits above: anchor value 1 in bold gives 3. The
    // key's width stays 0, as a text is asked for by line height alone.
    int flags = static_cast<int>(anchor) * 2 + (bold ? 1 : 0);
    return cached(texts_, {text, flags, 0, lineHeight}, false, [&](int, int rpx) {
        TextPicture p = fonts_.render(text, static_cast<float>(rpx), anchor, bold);
        // A null texture makes cached() return null and store nothing.
        if (p.image.empty()) return Raster{};
        Raster r = upload(p.image, p.anchorX, p.anchorY);
        r.lineHeight = rpx;
        return r;
    });
}

template <class Make>
const Raster* RasterCache::cached(Cache& cache, KeyView key, bool settleBySize, Make&& make) {
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastUsed = passes_;
        return &it->second;
    }
    // Not made at this size yet. If the thing was drawn at another size
    // just before, the size may still be changing: keep stretching the
    // nearest picture until the size holds.
    Raster* nearest = nullptr;
    long bestDistance = LONG_MAX;
    // Keys sort by name, flags, width, then height, so the sizes of one thing lie side by side and
    // INT_MIN starts before the first of them.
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
        // Only presents in direct succession count: asked for on passes 10 and 11 the count
        // reaches 2, but on 10 and 12 it is back at 1.
        p->second.passes = p->second.lastPass + 1 == passes_ ? p->second.passes + 1 : 1;
        p->second.lastPass = passes_;
        if (p->second.passes < kSettlePasses) {
            int nw = settleBySize ? nearest->width : 0;
            int nh = settleBySize ? nearest->height : nearest->lineHeight;
            // A 100 pixel wide picture serves up to 125 pixels; a larger one serves any smaller
            // size. For texts both widths are 0, so the height decides.
            bool bigEnough = nw * kMaxStretch >= w && nh * kMaxStretch >= h;
            if (bigEnough) {
                nearest->lastUsed = passes_;
                return nearest;
            }
            // Growing fast: a stepped size, kept for the frames to come.
            if (settleBySize) {
                w = eng::rasterStep(w, maxTexture_);
                h = eng::rasterStep(h, maxTexture_);
            } else {
                h = eng::rasterStep(h, kLargestSteppedLine);
            }
            // The stepped size may exist already without being the nearest. Making it again would
            // lose the new texture, since emplace keeps the old entry.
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
    ++made_;
    r.lastUsed = passes_;
    // Map nodes stay put, so this pointer holds through later insertions, until the entry is
    // evicted or cleared.
    return &cache.emplace(CacheKey{std::string(key.name), key.flags, w, h}, r).first->second;
}

Raster RasterCache::upload(const Image& img, float anchorX, float anchorY) {
    Raster r;
    if (img.empty()) return r;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!tex) {
        eng::logLine(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        return r;
    }
    // The pitch is four bytes a pixel, as the rows are packed without padding.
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

Image RasterCache::placeholder(const std::string& name, int w, int h) {
    Image box = SvgRasteriser::placeholder(w, h);
    // The texture's name in dark grey, fitted inside the box.
    float line = std::min(h * 0.3f, 200.0f);
    TextPicture label = fonts_.render(name, line, eng::TextAnchor::Center, true);
    // Measured once, then scaled to fit: in a 200 pixel box the limit is 170, so a label 340 wide
    // is laid out again at half the line height.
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
            // The label may still reach past the box, so pixels outside are skipped.
            if (bx < 0 || by < 0 || bx >= box.width || by >= box.height) continue;
            std::uint32_t a = alphaOf(label.image.at(x, y));
            std::uint32_t& d = box.at(bx, by);
            // Coverage 128 of colour 38 over 200 gives (38 * 128 + 200 * 127) / 255 = 118. The box
            // keeps its own alpha.
            auto mix = [a](std::uint32_t under, std::uint32_t over) { return (over * a + under * (255 - a)) / 255; };
            d = (std::uint32_t(alphaOf(d)) << 24) | (mix(redOf(d), 38) << 16) | (mix(greenOf(d), 38) << 8) |
                mix(blueOf(d), 38);
        }
    return box;
}

void RasterCache::evictUnused() {
    // Last used on pass 100, a raster goes from pass 341 on. What the current present was handed
    // has age 0 and stays.
    auto stale = [this](std::uint64_t used) { return passes_ - used > kEvictAfterPasses; };
    for (auto* cache : {&pictures_, &texts_})
        std::erase_if(*cache, [&](auto& kv) {
            if (!stale(kv.second.lastUsed)) return false;
            SDL_DestroyTexture(kv.second.texture);
            return true;
        });
    // A count not renewed on this pass or the last would restart at 1 anyway, so dropping it loses
    // nothing.
    std::erase_if(pending_, [this](auto& kv) { return kv.second.lastPass + 1 < passes_; });
}

}  // namespace sdl
