/*
 * Creates the window's renderer and records why it was chosen. makeRenderer() takes the
 * environment's wish first, then SDL's driver hint, then the guess of gpuLikely(), which looks
 * only at the video driver, X extensions and device nodes. A GPU renderer is checked once more by
 * its GL name after creation, and the refusals and failures along the way end in software().
 */
#include "sdl/render_choice.hpp"

#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace sdl {
namespace {

// A node counts only if this process may read and write it, so a GPU it has no permission for is
// treated as absent.
bool gpuDeviceNode() {
    for (int i = 128; i < 192; ++i) {
        std::string node = "/dev/dri/renderD" + std::to_string(i);
        if (::access(node.c_str(), R_OK | W_OK) == 0) return true;
    }
    return ::access("/dev/nvidiactl", R_OK | W_OK) == 0;
}

// Asks the X server for an extension through the libX11 that SDL has loaded.
bool xHasExtension(SDL_Window* window, const char* name) {
    SDL_SysWMinfo info;
    // SDL fills the info only when told which version of the struct the caller was built with.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // Loaded on the first call and kept for the life of the process; a failed load is remembered
    // too.
    static void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return false;
    using Query = int (*)(void*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<Query>(SDL_LoadFunction(lib, "XQueryExtension"));
    int op = 0, ev = 0, err = 0;
    return query && query(info.info.x11.display, name, &op, &ev, &err) != 0;
}

// True when this window's GL would run on a GPU; `why` says what was found.
bool gpuLikely(SDL_Window* window, std::string& why) {
    // SDL returns null before video is up, and a string_view must not be built from null. The
    // empty name ends in the last case below.
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "x11") {
        // Asked first because it settles the matter alone, without DRI or a device node.
        if (xHasExtension(window, "NV-GLX")) {
            why = "the X server has NVIDIA's GLX";
            return true;
        }
        if (!xHasExtension(window, "DRI3") && !xHasExtension(window, "DRI2")) {
            why = "the X server offers no direct rendering (no DRI3 or DRI2)";
            return false;
        }
        if (!gpuDeviceNode()) {
            why = "no GPU device in /dev/dri";
            return false;
        }
        why = "the X server offers direct rendering on a GPU device";
        return true;
    }
    if (driver == "wayland") {
        if (!gpuDeviceNode()) {
            why = "no GPU device in /dev/dri";
            return false;
        }
        why = "a GPU device is there";
        return true;
    }
    if (driver == "offscreen" || driver == "dummy") {
        why = "the " + std::string(driver) + " video driver shows nothing";
        return false;
    }
    // Other drivers are taken on trust here; makeRenderer() still checks the GL name afterwards.
    why = "the " + std::string(driver) + " video driver";
    return true;
}

int softwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) return i;
    }
    // SDL reads -1 as the first driver that fits the flags, so software() can pass it on as it is.
    return -1;
}

// The GL implementation's own name, when the renderer runs on GL.
std::string glRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // The six letters also match "opengles" and "opengles2".
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    // glGetString answers for the current GL context, so this is asked right after the renderer is
    // made.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

// Looks for a part of the name, since drivers add details around it. An empty name, as from a
// renderer that is not GL, matches nothing.
bool softwareRasteriser(const std::string& glName) {
    for (const char* n : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glName.find(n) != std::string::npos) return true;
    return false;
}

RendererChoice software(SDL_Window* window, std::string reason) {
    RendererChoice c;
    // The window surface is X11's shared memory, not a GL texture of SDL's
    // own (which would load GL after all).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // This is the last resort: if it fails too, the choice carries a null renderer for the caller
    // to check.
    c.renderer = SDL_CreateRenderer(window, softwareDriverIndex(), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    c.software = true;
    c.reason = "software, " + reason;
    return c;
}

}  // namespace

RendererChoice makeRenderer(SDL_Window* window, bool vsync) {
    // Vsync is asked of GPU renderers only; with the software one the run loop keeps time by its
    // own deadlines.
    Uint32 gpuFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Any value other than "software" or "gpu" is treated as if the variable were not set.
    const char* forced = std::getenv("SUM_SIEGE_RENDERER");
    std::string why;
    bool gpu = false;
    if (forced && std::strcmp(forced, "software") == 0) {
        return software(window, "as SUM_SIEGE_RENDERER asks");
    } else if (forced && std::strcmp(forced, "gpu") == 0) {
        gpu = true;
        why = "SUM_SIEGE_RENDERER asks";
    } else if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        RendererChoice c;
        c.renderer = SDL_CreateRenderer(window, -1, gpuFlags);
        SDL_RendererInfo info;
        if (c.renderer && SDL_GetRendererInfo(c.renderer, &info) == 0) {
            // The hint may itself name the software renderer, so the flag is read back from what
            // SDL made.
            c.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            c.reason = std::string(info.name) + ", as SDL_RENDER_DRIVER asks";
        }
        if (c.renderer) return c;
        return software(window, "as the renderer SDL_RENDER_DRIVER names does not start");
    } else {
        gpu = gpuLikely(window, why);
    }
    if (!gpu) return software(window, "as " + why);

    RendererChoice c;
    c.renderer = SDL_CreateRenderer(window, -1, gpuFlags);
    // The error text is copied before software() makes further SDL calls that could replace it.
    if (!c.renderer) return software(window, "as no GPU renderer starts: " + std::string(SDL_GetError()));
    std::string gl = glRendererName(c.renderer);
    // A forced "gpu" keeps even a software rasteriser.
    if (softwareRasteriser(gl) && !(forced && std::strcmp(forced, "gpu") == 0)) {
        // A window takes one renderer at a time, so this one has to go before software() creates
        // its own.
        SDL_DestroyRenderer(c.renderer);
        return software(window, "as GL runs on " + gl + ", a software rasteriser");
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(c.renderer, &info);
    c.reason = std::string(info.name) + (gl.empty() ? "" : " (" + gl + ")") + ", as " + why;
    return c;
}

}  // namespace sdl
