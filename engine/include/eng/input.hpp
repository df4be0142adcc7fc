#pragma once
// One frame's input: the primary pointer, the touches and the keys released.
// Screen positions are pixels from the top-left corner, y down.

#include <vector>

#include "eng/math.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

enum class Key { Escape, W };

struct InputState {
    bool pointerDown = false;  // went down this frame
    bool pointerHeld = false;  // is down this frame
    bool pointerUp = false;    // was released this frame
    Vec2 pointer;
    std::vector<Touch> touches;
    std::vector<Key> keysUp;

    bool keyUp(Key k) const {
        for (Key x : keysUp)
            if (x == k) return true;
        return false;
    }
    // On a touch screen the first touch is the primary pointer.
    void pointerFromFirstTouch();
};

}  // namespace eng
