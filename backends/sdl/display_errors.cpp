#include "sdl/display_errors.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <string>

#include "eng/log.hpp"

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define SUMSIEGE_HAVE_XLIB_HEADERS 1
#endif

namespace sdl {

namespace {
std::atomic<bool> lost{false};

#if defined(SUMSIEGE_HAVE_XLIB_HEADERS)
int onXError(Display*, XErrorEvent* e) {
    // Only the first is worth a line; the rest follow from it.
    if (!lost.exchange(true))
        eng::logLine("Window: the display refused a request (X error " + std::to_string(e->error_code) +
                     ", request " + std::to_string(e->request_code) + "); the window is gone and the game ends");
    return 0;
}
#endif
}  // namespace

void catchDisplayErrors() {
#if defined(SUMSIEGE_HAVE_XLIB_HEADERS)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return;
    // SDL loads libX11 itself; reach the copy it loaded rather than linking
    // a second time.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(Display*, XErrorEvent*);
    using SetHandler = Handler (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"));
    if (set) set(onXError);
    dlclose(x11);  // SDL still holds it
#endif
}

bool windowLostFromOutside() { return lost.load(); }

}  // namespace sdl
