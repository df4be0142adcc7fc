#pragma once
// The game's window: a resizable SDL window with a renderer, its events
// mapped to the engine's frame input and its size kept as the engine's
// screen size.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "eng/engine.hpp"
#include "sdl/input_mapper.hpp"

namespace sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Sum Siege";
    bool vsync = true;
    bool fullscreen = false;  // the whole screen, at the desktop's resolution
};

class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when SDL video, the window or its renderer could not be made.
    bool ok() const { return renderer_ != nullptr; }
    SDL_Window* handle() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool fullscreen() const;
    void setFullscreen(bool on);
    // The window's size in window coordinates.
    void windowedSize(int& w, int& h) const;
    // The display's refresh rate in frames a second (60 when unknown).
    int refreshRate() const;

    // Polls the events of one frame, keeps the engine's screen size in step
    // with the window, and returns the frame's input with the unscaled time
    // since the previous call (at most 0.1 s); nothing once the window closes.
    std::optional<eng::FrameInput> poll(eng::Engine& engine);

    static constexpr double kMaxFrameSeconds = 0.1;

private:
    void updateSize(eng::Engine& engine);
    // SDL's text input follows the engine's field taking text: on, with the
    // input method's window at the field, while there is one.
    void followTextEntry(const eng::Engine& engine);

    bool videoUp_ = false;
    bool controllersUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    InputMapper input_;
    std::optional<eng::TextField> typing_;  // as SDL was last told
    std::uint64_t lastCounter_ = 0;
    // Fullscreen where no window manager would make it: the window itself,
    // borderless, over the whole display; `windowed_` is where it was.
    bool covering_ = false;
    SDL_Rect windowed_{};
};

}  // namespace sdl
