#pragma once
// The desktop renderer's pictures and texts as SDL textures, each made once
// at exactly the pixel size it covers on screen (mirrored ones already
// mirrored), so that drawing it is an unscaled copy. While a thing's size is
// still changing from frame to frame (a zoom, a pop-in) the nearest picture
// already made is handed out to be stretched instead, and the exact one is
// made once the size holds. Pictures unused for a while are let go.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "sdl/image.hpp"
#include "sdl/svg_raster.hpp"
#include "sdl/text_raster.hpp"

namespace sdl {

struct Raster {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    float anchorX = 0, anchorY = 0;  // texts: where the object's position lands
    bool opaque = false;             // every pixel opaque: copied without blending
    int lineHeight = 0;              // texts: the line height it was laid out at
    std::uint64_t lastUsed = 0;
};

class RasterCache {
public:
    explicit RasterCache(std::string assetRoot);
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // Textures are made for this renderer, at most maxTexture pixels on a
    // side; clear() what was made for another one first.
    void setRenderer(SDL_Renderer* renderer, int maxTexture);
    // One more present: what a present uses counts as used then.
    void nextPass() { ++passes_; }
    // The picture of `texture` at w x h pixels, mirrored as asked (the
    // placeholder where the art is missing), or a nearby size while the
    // size is still changing; null when no texture can be made.
    const Raster* picture(std::string_view texture, bool mirrorX, bool mirrorY, int w, int h);
    // The text laid out at `lineHeight` pixels a line, or a nearby height
    // while the height is still changing; null when it draws nothing.
    const Raster* text(std::string_view text, eng::TextAnchor anchor, bool bold, int lineHeight);
    // Lets go of what no present used for a while; called now and then.
    void evictUnused();
    void clear();

    // The largest picture side this renderer takes.
    int largest() const { return maxTexture_; }
    std::size_t size() const { return pictures_.size() + texts_.size(); }
    std::uint64_t made() const { return made_; }

private:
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

    template <class Make>
    const Raster* cached(Cache& cache, KeyView key, bool settleBySize, Make&& make);
    Raster upload(const Image& img, float anchorX = 0, float anchorY = 0);
    Image placeholder(const std::string& name, int w, int h);

    SDL_Renderer* renderer_ = nullptr;
    int maxTexture_ = 4096;
    std::uint64_t passes_ = 0, made_ = 0;
    SvgRasteriser svg_;
    TextRasteriser fonts_;
    Cache pictures_, texts_;
    std::map<CacheKey, Pending, KeyLess> pending_;
};

}  // namespace sdl
