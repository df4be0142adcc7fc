#include "sdl/display_errors.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "eng/log.hpp"

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define SUMSIEGE_HAVE_XLIB_HEADERS 1
#endif

namespace sdl {

namespace {
std::atomic<bool> lost{false};
void (*lastWords)() = nullptr;

#if defined(SUMSIEGE_HAVE_XLIB_HEADERS)
int onXError(Display*, XErrorEvent* e) {
    // Only the first is worth a line; the rest follow from it.
    if (!lost.exchange(true))
        eng::logLine("Window: the display refused a request (X error " + std::to_string(e->error_code) +
                     ", request " + std::to_string(e->request_code) + "); the window is gone and the game ends");
    return 0;
}

int onXConnectionLost(Display*) {
    eng::logLine("Window: the connection to the display broke; the game ends");
    lost.store(true);
    if (lastWords) lastWords();
    // Nothing of SDL's may run now: every call would touch the dead
    // connection again.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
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
    using IOHandler = int (*)(Display*);
    using SetIOHandler = IOHandler (*)(IOHandler);
    auto setIO = reinterpret_cast<SetIOHandler>(dlsym(x11, "XSetIOErrorHandler"));
    if (setIO) setIO(onXConnectionLost);
    dlclose(x11);  // SDL still holds it
#endif
}

bool windowLostFromOutside() { return lost.load(); }

void setLastWordsOnDisplayLoss(void (*write)()) { lastWords = write; }

bool withoutWindowManager(SDL_Window* window) {
#if defined(SUMSIEGE_HAVE_XLIB_HEADERS) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return false;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using RootOf = ::Window (*)(Display*);
    using GetProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
    auto root = reinterpret_cast<RootOf>(dlsym(x11, "XDefaultRootWindow"));
    auto get = reinterpret_cast<GetProperty>(dlsym(x11, "XGetWindowProperty"));
    auto release = reinterpret_cast<Free>(dlsym(x11, "XFree"));
    bool none = false;
    if (intern && root && get && release) {
        // A window manager that follows the freedesktop hints names its own
        // check window on the root window.
        Display* d = info.info.x11.display;
        Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (get(d, root(d), check, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data) == Success)
            none = items == 0;
        if (data) release(data);
    }
    dlclose(x11);
    return none;
#else
    (void)window;
    return false;
#endif
}

}  // namespace sdl
