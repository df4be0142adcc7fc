/*
 * Turns one draw-list item into at most one FrameItem appended to the caller's list. addFrameItem
 * sends text to addText and the other kinds to addPicture. Each works out the source part, the
 * destination box and the tint, then hands the result to finish, which computes the covered pixels
 * and drops what lies off screen. Rasters come from the RasterCache and are held as plain pointers
 * that nothing here frees, so they must outlive the items. sameAs is for comparing finished items.
 */
#include "sdl/frame_items.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sdl {

namespace {

using Kind = eng::DrawItem::Kind;

// The clamp comes before the cast, so that a tint outside 0 to 1 cannot wrap round in eight bits.
// Halves round up: 0.5 gives 127.5 and then 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color toSdl(const eng::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The whole pixels a rectangle touches, cut to the screen.
SDL_Rect pixelBounds(const SDL_FRect& f, int w, int h) {
    // Left and top round down, right and bottom round up, so a partly covered pixel counts. With x
    // 10.4 and w 5.2 the edges become 10 and 16, six pixels.
    int x0 = std::max(0, static_cast<int>(std::floor(f.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(f.y)));
    int x1 = std::min(w, static_cast<int>(std::ceil(f.x + f.w)));
    int y1 = std::min(h, static_cast<int>(std::ceil(f.y + f.h)));
    // A box past an edge makes the difference negative; it becomes 0, which finish takes as
    // nothing to draw. On a screen 800 wide, x 805 gives 800 - 805.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void finish(FrameItem& it, const FrameShape& shape, std::vector<FrameItem>& out) {
    it.bounds = pixelBounds(it.dst, shape.width, shape.height);
    if (it.bounds.w <= 0 || it.bounds.h <= 0) return;
    out.push_back(it);
}

void addPicture(const eng::DrawItem& item, const FrameShape& shape, RasterCache& rasters,
                std::vector<FrameItem>& out) {
    SDL_FRect box{item.screen.x, item.screen.y, item.screen.w, item.screen.h};
    FrameItem it;
    it.id = item.id;
    it.kind = item.kind;
    it.color = toSdl(item.tint);
    if (shape.wholePixels) {
        float x0 = std::round(box.x), y0 = std::round(box.y);
        // Edges are rounded, not the size: x 10.4 and w 5.2 run from 10 to 16. A neighbour
        // starting at 15.6 also rounds to 16, so no gap or overlap appears between them.
        box = {x0, y0, std::round(box.x + box.w) - x0, std::round(box.y + box.h) - y0};
        if (box.w <= 0 || box.h <= 0) return;
    }
    it.dst = box;
    // Without a name the raster stays null and the item is a plain rectangle in its tint.
    if (!item.name.empty()) {
        // The whole texture is rasterised so that the shown part covers its
        // on-screen pixels one to one, mirrored where the coordinates run backwards.
        float uSpan = std::max(std::fabs(item.texRight - item.texLeft), 1.0f / 16);
        // The floor of 1/16 keeps a tiny or zero span from dividing by almost nothing: the raster
        // asked for is at most 16 times the box. A box 100 wide showing a quarter of the texture
        // asks for 400.
        float vSpan = std::max(std::fabs(item.texBottom - item.texTop), 1.0f / 16);
        int w = std::clamp(static_cast<int>(std::lround(box.w / uSpan)), 1, rasters.largest());
        int h = std::clamp(static_cast<int>(std::lround(box.h / vSpan)), 1, rasters.largest());
        const Raster* r = rasters.picture(item.name, item.mirrorX, item.mirrorY, w, h);
        if (!r) return;
        it.raster = r;
        // In a mirrored picture, coordinate u sits at 1 - u.
        float u0 = std::min(item.texLeft, item.texRight), u1 = std::max(item.texLeft, item.texRight);
        float v0 = std::min(item.texTop, item.texBottom), v1 = std::max(item.texTop, item.texBottom);
        // The pair is built from the old values before either is assigned. The range also swaps
        // ends to stay ascending: 0.25 to 0.5 becomes 0.5 to 0.75.
        if (item.mirrorX) std::tie(u0, u1) = std::pair(1 - u1, 1 - u0);
        if (item.mirrorY) std::tie(v0, v1) = std::pair(1 - v1, 1 - v0);
        // Measured on the raster's own size, which may differ from the one asked for. On 400
        // pixels, 0.25 to 0.5 gives 100 to 200.
        int sx0 = static_cast<int>(std::lround(u0 * r->width)), sx1 = static_cast<int>(std::lround(u1 * r->width));
        int sy0 = static_cast<int>(std::lround(v0 * r->height)), sy1 = static_cast<int>(std::lround(v1 * r->height));
        it.src = {sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
        // An exact picture is copied one to one, whatever the rounding of the box.
        if (shape.wholePixels && r->width == w && r->height == h) {
            // Both ends of the source were rounded separately, so its width can miss the box by a
            // pixel. A box of 100 showing 0.35 to 0.65 asks for 333 pixels and gets 117 to 216,
            // which is 99; drawing that at 100 would resample it.
            it.dst.w = static_cast<float>(it.src.w);
            it.dst.h = static_cast<float>(it.src.h);
        }
    }
    finish(it, shape, out);
}

void addText(const eng::DrawItem& item, const FrameShape& shape, RasterCache& rasters, std::vector<FrameItem>& out) {
    const Raster* pic = rasters.text(item.name, item.anchor, item.bold, item.lineHeight);
    if (!pic) return;
    // Text is laid out at its line height (a picture made for another height,
    // while the height is still changing, is scaled to it) and stretched to
    // its width.
    float fy = static_cast<float>(item.lineHeight) / static_cast<float>(std::max(1, pic->lineHeight));
    float fx = fy * item.stretch;
    // The anchor is a point in the picture, so it is scaled before being taken off the position. A
    // picture made for line height 20 and shown at 30 has fy 1.5. The sign of the stretch is
    // ignored here; mirroring comes from the item's own flags.
    float left = item.at.x - pic->anchorX * std::fabs(fx), top = item.at.y - pic->anchorY * fy;
    FrameItem it;
    it.id = item.id;
    it.kind = Kind::Text;
    it.raster = pic;
    it.color = toSdl(item.tint);
    it.src = {0, 0, pic->width, pic->height};
    it.dst = {left, top, pic->width * std::fabs(fx), pic->height * fy};
    if (item.mirrorX) {
        // Mirrored about the anchor.
        it.dst.x = item.at.x - (pic->width - pic->anchorX) * std::fabs(fx);
        it.flip = SDL_FLIP_HORIZONTAL;
    }
    if (item.mirrorY) {
        it.dst.y = item.at.y - (pic->height - pic->anchorY) * fy;
        it.flip = static_cast<SDL_RendererFlip>(it.flip | SDL_FLIP_VERTICAL);
    }
    if (shape.wholePixels) {
        float x0 = std::round(it.dst.x), y0 = std::round(it.dst.y);
        // At scale 1 the picture's own size is kept, since rounding both edges can add a pixel: 10
        // wide at x -0.5 would run from -1 to 10.
        bool exact = std::fabs(fx) == 1.0f && fy == 1.0f;
        it.dst = {x0, y0, exact ? float(pic->width) : std::round(it.dst.x + it.dst.w) - x0,
                  exact ? float(pic->height) : std::round(it.dst.y + it.dst.h) - y0};
    }
    const SDL_FRect& d = it.dst;
    // An empty box must be stopped before finish, because pixelBounds would still give it a pixel:
    // x 10.5 with width 0 spans 10 to 11.
    if (d.w <= 0 || d.h <= 0 || d.x + d.w <= 0 || d.x >= shape.width || d.y + d.h <= 0 || d.y >= shape.height) return;
    finish(it, shape, out);
}

}  // namespace

// Bounds are left out because they follow from dst and the screen size, so compare only items made
// for the same FrameShape. Rasters are compared by pointer and positions exactly.
bool FrameItem::sameAs(const FrameItem& o) const {
    return id == o.id && kind == o.kind && raster == o.raster && sameRect(src, o.src) && sameRect(dst, o.dst) &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           flip == o.flip;
}

void addFrameItem(const eng::DrawItem& item, const FrameShape& shape, RasterCache& rasters,
                  std::vector<FrameItem>& out) {
    if (item.kind == Kind::Text) addText(item, shape, rasters, out);
    else addPicture(item, shape, rasters, out);
}

}  // namespace sdl
