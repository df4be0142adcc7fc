/*
 * Sends pointer events down two paths into one shared queue: mouse events carry no pointer id,
 * while fingers keep theirs so that simultaneous touches stay apart.
 */
#include "web/web_input.hpp"

namespace web {

void WebInput::mouse(PointerEvent e, eng::Vec2 at) {
    switch (e) {
        case PointerEvent::Down: queue_.pointerPressed(at); break;
        // A mouse press the browser takes away ends as a release.
        case PointerEvent::Up:
        case PointerEvent::Cancel: queue_.pointerReleased(at); break;
        case PointerEvent::Move: queue_.pointerMoved(at); break;
    }
}

void WebInput::finger(PointerEvent e, int pointerId, eng::Vec2 at) {
    switch (e) {
        case PointerEvent::Down: queue_.fingerDown(pointerId, at); break;
        case PointerEvent::Move: queue_.fingerMoved(pointerId, at); break;
        case PointerEvent::Up: queue_.fingerUp(pointerId, at); break;
        // Unlike the mouse, a cancelled finger stays distinct from a lifted one.
        case PointerEvent::Cancel: queue_.fingerCancelled(pointerId, at); break;
    }
}

}  // namespace web
