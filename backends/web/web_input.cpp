#include "web/web_input.hpp"

#include <algorithm>

namespace web {

void WebInput::mouse(PointerEvent e, eng::Vec2 at) {
    switch (e) {
        case PointerEvent::Down:
            pointerChanges_.push_back({true, at});
            break;
        case PointerEvent::Up:
        case PointerEvent::Cancel:
            pointerChanges_.push_back({false, at});
            break;
        case PointerEvent::Move:
            if (pointerChanges_.empty()) pointer_ = at;
            break;
    }
}

WebInput::Finger* WebInput::find(int pointerId) {
    for (Finger& f : fingers_)
        if (f.pointerId == pointerId && f.phase != eng::TouchPhase::Ended && !f.endPending) return &f;
    return nullptr;
}

void WebInput::finger(PointerEvent e, int pointerId, eng::Vec2 at) {
    Finger* f = find(pointerId);
    switch (e) {
        case PointerEvent::Down: {
            if (f) break;
            int id = 0;
            while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& g) { return g.id == id; })) ++id;
            fingers_.push_back({pointerId, id, at, eng::TouchPhase::Began});
            break;
        }
        case PointerEvent::Move:
            if (f) {
                f->position = at;
                f->moved = true;
            }
            break;
        case PointerEvent::Up:
        case PointerEvent::Cancel:
            if (!f) break;
            f->position = at;
            f->cancel = e == PointerEvent::Cancel;
            if (f->phase == eng::TouchPhase::Began)
                f->endPending = true;
            else
                f->phase = f->cancel ? eng::TouchPhase::Canceled : eng::TouchPhase::Ended;
            break;
    }
}

void WebInput::pageVisible(bool visible) {
    if (paused_ == !visible) return;
    paused_ = !visible;
    pauses_.push_back(paused_);
}

eng::FrameInput WebInput::take(double dt) {
    eng::FrameInput f;
    f.dt = dt;
    eng::InputState& in = f.input;
    if (!pointerChanges_.empty()) {
        PointerChange c = pointerChanges_.front();
        pointerChanges_.pop_front();
        if (c.down && !held_) {
            in.pointerDown = true;
            held_ = true;
        } else if (!c.down && held_) {
            in.pointerUp = true;
            held_ = false;
        }
        pointer_ = c.at;
    }
    in.pointerHeld = held_;
    in.pointer = pointer_;

    auto over = [](const Finger& g) {
        return g.phase == eng::TouchPhase::Ended || g.phase == eng::TouchPhase::Canceled;
    };
    for (Finger& g : fingers_) {
        if (g.phase == eng::TouchPhase::Stationary && g.moved) g.phase = eng::TouchPhase::Moved;
        in.touches.push_back({g.id, g.phase, g.position});
    }
    std::erase_if(fingers_, over);
    for (Finger& g : fingers_) {
        g.phase = g.endPending ? (g.cancel ? eng::TouchPhase::Canceled : eng::TouchPhase::Ended)
                               : eng::TouchPhase::Stationary;
        g.endPending = false;
        g.moved = false;
    }

    in.keysUp.swap(keys_);
    keys_.clear();
    in.keysDown.swap(keysDown_);
    keysDown_.clear();
    if (!pauses_.empty()) {
        f.applicationPause = pauses_.front();
        pauses_.pop_front();
    }
    return f;
}

}  // namespace web
