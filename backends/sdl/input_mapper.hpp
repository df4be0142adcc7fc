#pragma once
// Turns SDL events into the engine's per-frame input. Positions are output
// pixels from the top-left, y down. The left mouse button is the primary
// pointer; touch fingers become touches (the engine takes the first as the
// pointer). Escape and the Android back key give Key::Escape, W gives Key::W,
// both on release. Arrows, Tab (Shift+Tab back), Enter, Space, the digits 0
// to 9 (also on the number pad) and F11 count when pressed. A game controller's d-pad gives
// the arrows and its A button Enter when pressed; B is the back key when
// released. Backspace counts when pressed and repeats; typed text
// (SDL_TEXTINPUT) and an input method's text being composed
// (SDL_TEXTEDITING) go to the field taking text. Minimising or losing focus
// pauses the application,
// restoring or regaining focus resumes it.
//
// What a frame reports is the engine's input queue's (eng::InputQueue): a
// finger still on the window when it loses focus, is minimised or goes to
// the background is cancelled.

#include <SDL.h>

#include <optional>
#include <vector>

#include "eng/input.hpp"

namespace sdl {

class InputMapper {
public:
    InputMapper() = default;
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // The output's size in pixels and how many output pixels a window
    // coordinate spans (above 1 on high-density screens).
    void setOutput(int width, int height, float pixelsPerWindowX = 1, float pixelsPerWindowY = 1);

    void handle(const SDL_Event& e);
    // This frame's input, consuming the events handled since the last call.
    eng::FrameInput take(double dt) { return queue_.take(dt); }

    bool quitRequested() const { return quit_; }
    // Lets go of the game controllers opened as they were plugged in.
    void closeControllers();
    // True once after the window changed size.
    bool takeResized();
    // How many output pixels a window coordinate spans.
    eng::Vec2 pixelsPerWindow() const { return {sx_, sy_}; }

private:
    static std::optional<eng::Key> pressedKey(const SDL_Keysym& key, bool repeat);
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);
    eng::Vec2 toPixels(float windowX, float windowY) const;
    eng::Vec2 fingerAt(const SDL_TouchFingerEvent& e) const;

    int width_ = 1, height_ = 1;
    float sx_ = 1, sy_ = 1;
    eng::InputQueue queue_;
    std::vector<SDL_GameController*> controllers_;
    bool quit_ = false;
    bool resized_ = false;
};

}  // namespace sdl
