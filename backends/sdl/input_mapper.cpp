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
        case SDL_KEYDOWN:
            if (auto k = pressedKey(e.key.keysym, e.key.repeat != 0)) keysDown_.push_back(*k);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: keysDown_.push_back(eng::Key::Left); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: keysDown_.push_back(eng::Key::Right); break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: keysDown_.push_back(eng::Key::Up); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: keysDown_.push_back(eng::Key::Down); break;
                case SDL_CONTROLLER_BUTTON_A: keysDown_.push_back(eng::Key::Enter); break;
                default: break;
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            // B is the back key, acted on when released like Escape.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) keys_.push_back(eng::Key::Escape);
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

std::optional<eng::Key> InputMapper::pressedKey(const SDL_Keysym& key, bool repeat) {
    // Moving the focus repeats while the key is held; pressing, answering
    // and fullscreen happen once a press.
    switch (key.sym) {
        case SDLK_LEFT: return eng::Key::Left;
        case SDLK_RIGHT: return eng::Key::Right;
        case SDLK_UP: return eng::Key::Up;
        case SDLK_DOWN: return eng::Key::Down;
        case SDLK_TAB: return (key.mod & KMOD_SHIFT) ? eng::Key::BackTab : eng::Key::Tab;
        default: break;
    }
    if (repeat) return std::nullopt;
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return eng::Key::Enter;
        case SDLK_SPACE: return eng::Key::Space;
        case SDLK_1:
        case SDLK_KP_1: return eng::Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2: return eng::Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3: return eng::Key::Digit3;
        case SDLK_F11: return eng::Key::F11;
        default: return std::nullopt;
    }
}

void InputMapper::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(c);
}

void InputMapper::closeController(SDL_JoystickID id) {
    std::erase_if(controllers_, [id](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) return false;
        SDL_GameControllerClose(c);
        return true;
    });
}

void InputMapper::closeControllers() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
}

InputMapper::~InputMapper() { closeControllers(); }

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
    in.keysDown.swap(keysDown_);
    keysDown_.clear();
    if (!pauses_.empty()) {
        f.applicationPause = pauses_.front();
        pauses_.pop_front();
    }
    return f;
}

}  // namespace sdl

