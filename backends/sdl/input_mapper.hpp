#pragma once
// Turns SDL events into the engine's per-frame input. Positions are output
// pixels from the top-left, y down. The left mouse button is the primary
// pointer; touch fingers become touches (the engine takes the first as the
// pointer). Escape and the Android back key give Key::Escape, W gives Key::W,
// both on release. Minimising or losing focus pauses the application,
// restoring or regaining focus resumes it.
//
// A frame reports at most one press or release of the pointer, one change of
// a finger and one pause change; anything faster waits for the next frame, so
// a click shorter than a frame still reads as a press followed by a release.

#include <SDL.h>

#include <deque>
#include <optional>
#include <vector>

#include "eng/engine.hpp"

namespace sdl {

class InputMapper {
public:
    // The output's size in pixels and how many output pixels a window
    // coordinate spans (above 1 on high-density screens).
    void setOutput(int width, int height, float pixelsPerWindowX = 1, float pixelsPerWindowY = 1);

    void handle(const SDL_Event& e);
    // This frame's input, consuming the events handled since the last call.
    eng::FrameInput take(double dt);

    bool quitRequested() const { return quit_; }
    // True once after the window changed size.
    bool takeResized();

private:
    struct PointerChange {
        bool down;
        eng::Vec2 at;
    };
    struct Finger {
        SDL_FingerID sdlId;
        int id;
        eng::Vec2 position;
        eng::TouchPhase phase;
        bool endPending = false;  // lifted in the frame it touched down
        bool moved = false;
    };
    eng::Vec2 toPixels(float windowX, float windowY) const;
    Finger* finger(SDL_FingerID id);
    int freeFingerId() const;
    void pause(bool on);

    int width_ = 1, height_ = 1;
    float sx_ = 1, sy_ = 1;
    eng::Vec2 pointer_;
    bool held_ = false;
    std::deque<PointerChange> pointerChanges_;
    std::vector<Finger> fingers_;
    std::vector<eng::Key> keys_;
    std::deque<bool> pauses_;
    bool paused_ = false;  // as last queued
    bool quit_ = false;
    bool resized_ = false;
};

}  // namespace sdl
