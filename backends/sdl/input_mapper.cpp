#include "sdl/input_mapper.hpp"

#include <algorithm>

namespace sdl {

void InputMapper::setOutput(int width, int height, float pixelsPerWindowX, float pixelsPerWindowY) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    sx_ = pixelsPerWindowX > 0 ? pixelsPerWindowX : 1;
    sy_ = pixelsPerWindowY > 0 ? pixelsPerWindowY : 1;
}

eng::Vec2 InputMapper::toPixels(float windowX, float windowY) const { return {windowX * sx_, windowY * sy_}; }

InputMapper::Finger* InputMapper::finger(SDL_FingerID id) {
    for (Finger& f : fingers_)
        if (f.sdlId == id) return &f;
    return nullptr;
}

int InputMapper::freeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

void InputMapper::pause(bool on) {
    if (on == paused_) return;
    paused_ = on;
    pauses_.push_back(on);
}

bool InputMapper::takeResized() {
    bool r = resized_;
    resized_ = false;
    return r;
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            pointerChanges_.push_back({e.type == SDL_MOUSEBUTTONDOWN, toPixels(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_ = toPixels(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_FINGERDOWN: {
            eng::Vec2 at{e.tfinger.x * width_, e.tfinger.y * height_};
            if (Finger* f = finger(e.tfinger.fingerId)) {  // a down we missed the up of
                f->position = at;
                break;
            }
            fingers_.push_back({e.tfinger.fingerId, freeFingerId(), at, eng::TouchPhase::Began});
            break;
        }
        case SDL_FINGERMOTION:
            if (Finger* f = finger(e.tfinger.fingerId)) {
                f->position = {e.tfinger.x * width_, e.tfinger.y * height_};
                f->moved = true;
            }
            break;
        case SDL_FINGERUP:
            if (Finger* f = finger(e.tfinger.fingerId)) {
                f->position = {e.tfinger.x * width_, e.tfinger.y * height_};
                if (f->phase == eng::TouchPhase::Began)
                    f->endPending = true;
                else
                    f->phase = eng::TouchPhase::Ended;
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                keys_.push_back(eng::Key::Escape);
            else if (e.key.keysym.sym == SDLK_w)
                keys_.push_back(eng::Key::W);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    pause(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    resized_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

eng::FrameInput InputMapper::take(double dt) {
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
        // While changes wait, the pointer stays where the reported one happened.
        pointer_ = c.at;
    }
    in.pointerHeld = held_;
    in.pointer = pointer_;

    for (Finger& fg : fingers_) {
        if (fg.phase == eng::TouchPhase::Stationary && fg.moved) fg.phase = eng::TouchPhase::Moved;
        in.touches.push_back({fg.id, fg.phase, fg.position});
    }
    std::erase_if(fingers_, [](const Finger& fg) { return fg.phase == eng::TouchPhase::Ended; });
    for (Finger& fg : fingers_) {
        fg.phase = fg.endPending ? eng::TouchPhase::Ended : eng::TouchPhase::Stationary;
        fg.endPending = false;
        fg.moved = false;
    }

    in.keysUp.swap(keys_);
    keys_.clear();
    if (!pauses_.empty()) {
        f.applicationPause = pauses_.front();
        pauses_.pop_front();
    }
    return f;
}

}  // namespace sdl

