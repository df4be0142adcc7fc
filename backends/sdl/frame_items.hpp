#pragma once
// The draw list's items as the desktop renderer copies them: a texture (or a
// plain rectangle), the part of it shown, where it lands, its tint and
// mirroring, and the whole pixels it covers. On the software renderer items
// sit on whole pixels, so that copies are exact and a sub-pixel drift that
// moves nothing on screen draws nothing.

#include <SDL.h>

#include <vector>

#include "eng/draw_list.hpp"
#include "sdl/raster_cache.hpp"

namespace sdl {

struct FrameItem {
    const void* id = nullptr;  // the object, or the overlay draw's slot
    eng::DrawItem::Kind kind = eng::DrawItem::Kind::Sprite;
    const Raster* raster = nullptr;  // null: a plain coloured rectangle
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Color color{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Rect bounds{};  // whole pixels covered
    bool sameAs(const FrameItem& o) const;
};

// True when the two rectangles share a pixel.
inline bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The output the items are made for.
struct FrameShape {
    int width = 0, height = 0;
    bool wholePixels = false;  // the software renderer
};

// Appends what `item` draws on `shape` to `out`, with its picture from
// `rasters`; nothing when it covers no pixel or no picture can be made.
void addFrameItem(const eng::DrawItem& item, const FrameShape& shape, RasterCache& rasters,
                  std::vector<FrameItem>& out);

}  // namespace sdl
