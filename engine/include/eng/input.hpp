#pragma once
// One frame's input: the primary pointer, the touches, the keys pressed and
// the keys released. Screen positions are pixels from the top-left corner, y
// down.

#include <vector>

#include "eng/math.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

// Escape is the back key and W the developer's language key, both acted on
// when released. The others move the keyboard focus, press the focused
// button, answer in the battle (1, 2, 3) or switch fullscreen (F11), acted on
// when pressed; a held key repeats its press.
enum class Key { Escape, W, Digit1, Digit2, Digit3, Left, Right, Up, Down, Tab, BackTab, Enter, Space, F11 };

struct InputState {
    bool pointerDown = false;  // went down this frame
    bool pointerHeld = false;  // is down this frame
    bool pointerUp = false;    // was released this frame
    Vec2 pointer;
    std::vector<Touch> touches;
    std::vector<Key> keysUp;
    std::vector<Key> keysDown;  // pressed (or repeated) this frame

    bool keyUp(Key k) const {
        for (Key x : keysUp)
            if (x == k) return true;
        return false;
    }
    bool keyDown(Key k) const {
        for (Key x : keysDown)
            if (x == k) return true;
        return false;
    }
    // On a touch screen the first touch is the primary pointer.
    void pointerFromFirstTouch();
};

}  // namespace eng
