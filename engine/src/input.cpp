#include "eng/input.hpp"

namespace eng {

void InputState::pointerFromFirstTouch() {
    if (touches.empty()) return;
    const Touch& t = touches.front();
    pointer = t.position;
    pointerDown = t.phase == TouchPhase::Began;
    pointerUp = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    pointerHeld = !pointerUp;
}

}  // namespace eng
