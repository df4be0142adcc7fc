#pragma once
// Turns the page's pointer, key and visibility events into the engine's
// per-frame input. A mouse or pen is the primary pointer; each finger on a
// touch screen is one of the engine's touches (the engine takes the first as
// the pointer). Escape and the browser's back navigation give Key::Escape, W
// gives Key::W, both on release; arrows, Tab, Enter, Space and 1, 2, 3 are
// reported when pressed, the arrows and Tab also as the key repeats, like the
// desktop's keyboard. A hidden page pauses the application, shown again it
// resumes.
//
// A frame reports at most one press or release of the pointer, one change of
// a finger and one pause change; anything faster waits for the next frame, so
// a tap shorter than a frame still reads as a press followed by a release.
// Positions are canvas pixels from the top-left, y down.

#include <deque>
#include <vector>

#include "eng/engine.hpp"

namespace web {

enum class PointerEvent { Down, Move, Up, Cancel };

class WebInput {
public:
    void mouse(PointerEvent e, eng::Vec2 at);
    void finger(PointerEvent e, int pointerId, eng::Vec2 at);
    void keyUp(eng::Key k) { keys_.push_back(k); }
    void keyDown(eng::Key k) { keysDown_.push_back(k); }
    void pageVisible(bool visible);

    eng::FrameInput take(double dt);

private:
    struct PointerChange {
        bool down;
        eng::Vec2 at;
    };
    struct Finger {
        int pointerId;
        int id;
        eng::Vec2 position;
        eng::TouchPhase phase;
        bool endPending = false;  // lifted in the frame it touched down
        bool cancel = false;
        bool moved = false;
    };
    Finger* find(int pointerId);

    eng::Vec2 pointer_;
    bool held_ = false;
    std::deque<PointerChange> pointerChanges_;
    std::vector<Finger> fingers_;
    std::vector<eng::Key> keys_;
    std::vector<eng::Key> keysDown_;
    std::deque<bool> pauses_;
    bool paused_ = false;  // as last queued
};

}  // namespace web
