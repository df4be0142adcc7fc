/*
 * Draws the game's icon picture at 128 by 128 pixels and gives it to the SDL window; on any
 * failure it returns early and the window's icon stays as it was.
 */
#include "sdl/window_icon.hpp"

#include "eng/log.hpp"
#include "sdl/svg_raster.hpp"

namespace sdl {

void setWindowIcon(SDL_Window* window, const std::string& assetRoot) {
    if (!window) return;
    constexpr int kSize = 128;
    SvgRasteriser svg(assetRoot);
    auto img = svg.render(kGameIcon, kSize, kSize);
    if (!img) {
        eng::logLine("Window: no icon picture; the window keeps the system's icon");
        return;
    }
    // The surface borrows the pixels of `img` instead of copying them, so `img` must outlive it; a
    // row is width * 4 bytes, 512 for 128 pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img->pixels.data(), img->width, img->height, 32,
                                                        img->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        eng::logLine(std::string("Window: cannot make the icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, s);  // SDL keeps its own copy
    SDL_FreeSurface(s);
}

}  // namespace sdl
