#pragma once
// Turns the page's pointer, key and visibility events into the engine's
// per-frame input. A mouse or pen is the primary pointer; each finger on a
// touch screen is one of the engine's touches (the engine takes the first as
// the pointer). Escape and the browser's back navigation give Key::Escape, W
// gives Key::W, both on release; arrows, Tab, Enter, Space and 1, 2, 3 are
// reported when pressed, the arrows and Tab also as the key repeats, like the
// desktop's keyboard. A hidden page pauses the application, shown again it
// resumes. What a frame reports is the engine's input queue's
// (eng::InputQueue). Positions are canvas pixels from the top-left, y down.

#include "eng/input.hpp"

namespace web {

enum class PointerEvent { Down, Move, Up, Cancel };

class WebInput {
public:
    void mouse(PointerEvent e, eng::Vec2 at);
    void finger(PointerEvent e, int pointerId, eng::Vec2 at);
    void keyUp(eng::Key k) { queue_.keyReleased(k); }
    void keyDown(eng::Key k) { queue_.keyPressed(k); }
    void pageVisible(bool visible) { queue_.applicationPaused(!visible); }
    // The page's text field: text typed, and what the input method composes.
    void typed(const char* utf8) { queue_.textTyped(utf8); }
    void composing(const char* utf8) { queue_.textComposing(utf8); }

    eng::FrameInput take(double dt) { return queue_.take(dt); }

private:
    eng::InputQueue queue_;
};

}  // namespace web
