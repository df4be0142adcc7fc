#include "sdl/window.hpp"

#include <algorithm>

#include "eng/log.hpp"
#include "sdl/display_errors.hpp"
#include "sdl/render_choice.hpp"
#include "sdl/video_start.hpp"

namespace sdl {

Window::Window(const WindowOptions& options) {
    // Touches are read as fingers; SDL's mouse copies of them would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    std::string tried;
    if (!startVideo(tried)) {
        eng::logLine("Window: no display to open a window on (tried " + tried + ")");
        return;
    }
    videoUp_ = true;
    // Game controllers play like the keyboard; without them the game still runs.
    controllersUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
        eng::logLine(std::string("Window: cannot open the window: ") + SDL_GetError());
        return;
    }
    catchDisplayErrors();
    if (options.fullscreen && withoutWindowManager(window_)) {
        // Back to the window SDL keeps for it, then cover the screen.
        SDL_SetWindowFullscreen(window_, 0);
        setFullscreen(true);
    }
    RendererChoice choice = makeRenderer(window_, options.vsync);
    renderer_ = choice.renderer;
    if (!renderer_) {
        eng::logLine(std::string("Window: no renderer: ") + SDL_GetError());
        return;
    }
    eng::logLine("Renderer: " + choice.reason);
}

bool Window::fullscreen() const {
    if (covering_) return true;
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::setFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (covering_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        covering_ = false;
        return;
    }
    SDL_Rect screen;
    if (on && withoutWindowManager(window_) &&
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        covering_ = true;
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        eng::logLine(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
}

void Window::windowedSize(int& w, int& h) const {
    if (covering_) {
        w = windowed_.w;
        h = windowed_.h;
        return;
    }
    SDL_GetWindowSize(window_, &w, &h);
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

Window::~Window() {
    input_.closeControllers();
    if (controllersUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // A window destroyed from outside cannot be destroyed again: each try is
    // one more X error, and SDL's own shutdown hands those back to Xlib's
    // default handler, which ends the process with status 1. The process is
    // ending anyway; the display connection goes with it.
    if (windowLostFromOutside()) return;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::updateSize(eng::Engine& engine) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) {
        pw = ww;
        ph = wh;
    }
    input_.setOutput(pw, ph, ww > 0 ? float(pw) / ww : 1.0f, wh > 0 ? float(ph) / wh : 1.0f);
    engine.setScreenSize(pw, ph);
    // A high-density display draws more pixels than the window has points.
    engine.setDevicePixelRatio(wh > 0 ? float(ph) / float(wh) : 1.0f);
}

void Window::followTextEntry(const eng::Engine& engine) {
    const std::optional<eng::TextField>& want = engine.textEntry();
    if (lastCounter_ == 0) SDL_StopTextInput();  // SDL starts with it on; the game types nowhere yet
    if (want == typing_ && lastCounter_ != 0) return;
    if (!want) {
        SDL_StopTextInput();
    } else {
        const eng::Vec2 per = input_.pixelsPerWindow();
        SDL_Rect r{static_cast<int>(want->area.left / per.x), static_cast<int>(want->area.top / per.y),
                   static_cast<int>((want->area.right - want->area.left) / per.x),
                   static_cast<int>((want->area.bottom - want->area.top) / per.y)};
        SDL_SetTextInputRect(&r);
        if (!typing_) SDL_StartTextInput();
    }
    typing_ = want;
}

std::optional<eng::FrameInput> Window::poll(eng::Engine& engine) {
    if (!ok()) return std::nullopt;
    if (lastCounter_ == 0) updateSize(engine);  // before the first frame's layout
    followTextEntry(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.handle(e);
    if (input_.quitRequested() || windowLostFromOutside()) return std::nullopt;
    // A switch to or from fullscreen does not always come with a resize
    // event (no window manager), so the output's size is also compared.
    int pw = 0, ph = 0;
    bool outputChanged = SDL_GetRendererOutputSize(renderer_, &pw, &ph) == 0 &&
                         (pw != engine.screenWidth() || ph != engine.screenHeight());
    if (input_.takeResized() || outputChanged) updateSize(engine);

    std::uint64_t now = SDL_GetPerformanceCounter();
    double dt = 1.0 / 60.0;
    if (lastCounter_ != 0) {
        dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
        dt = std::clamp(dt, 0.0, kMaxFrameSeconds);
    }
    lastCounter_ = now;
    return input_.take(dt);
}

}  // namespace sdl
