#pragma once
// Which renderer the window gets. A GPU draws a frame in well under a
// millisecond; Mesa's software GL (what a machine without a GPU driver, a
// virtual machine or Xvfb gives) spreads a full-screen frame over several
// cores. SDL's own software renderer draws straight into the window's
// shared-memory surface and sends only the changed rectangles, which costs far
// less there and loads no GL at all.
//
// The choice, made before any GL library is loaded:
//  - SUM_SIEGE_RENDERER=software or =gpu decides; SDL_RENDER_DRIVER lets SDL
//    decide as it is told;
//  - on X11, the GPU when the X server offers direct rendering (DRI3, DRI2 or
//    NVIDIA's GLX) and a GPU device node is there to render on;
//  - on Wayland, the GPU when a render node is there;
//  - elsewhere (Windows, macOS, KMS) SDL's first accelerated renderer.
// A GPU renderer that turns out to be a software rasteriser after all
// (llvmpipe, softpipe) is dropped for the software one.

#include <SDL.h>

#include <string>

namespace sdl {

struct RendererChoice {
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    std::string reason;  // one line for the log
};

RendererChoice makeRenderer(SDL_Window* window, bool vsync);

}  // namespace sdl
