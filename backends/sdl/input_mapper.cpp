#include "sdl/input_mapper.hpp"

#include <algorithm>

namespace sdl {

// Sizes below 1 become 1 and scales that are not positive become 1, so a window without a usable
// size cannot collapse or flip positions.
void InputMapper::setOutput(int width, int height, float pixelsPerWindowX, float pixelsPerWindowY) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    sx_ = pixelsPerWindowX > 0 ? pixelsPerWindowX : 1;
    sy_ = pixelsPerWindowY > 0 ? pixelsPerWindowY : 1;
}

// Mouse events come in window coordinates: with a scale of 2, window x 100 is output pixel 200.
eng::Vec2 InputMapper::toPixels(float windowX, float windowY) const { return {windowX * sx_, windowY * sy_}; }

// SDL gives finger positions as fractions of the window, so they are multiplied by the output size
// and not by the window scale: 0.5 on a width of 800 is 400.
eng::Vec2 InputMapper::fingerAt(const SDL_TouchFingerEvent& e) const { return {e.x * width_, e.y * height_}; }

// Reading clears the flag, so several size changes between two calls are reported as one, and a
// second caller would see none.
bool InputMapper::takeResized() {
    bool r = resized_;
    resized_ = false;
    return r;
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Stays set from here on; nothing in the mapper clears it.
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            const eng::Vec2 at = toPixels(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) queue_.pointerPressed(at);
            else queue_.pointerReleased(at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Motion is passed on whether or not a button is held.
            queue_.pointerMoved(toPixels(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            queue_.fingerDown(e.tfinger.fingerId, fingerAt(e.tfinger));
            break;
        case SDL_FINGERMOTION:
            queue_.fingerMoved(e.tfinger.fingerId, fingerAt(e.tfinger));
            break;
        case SDL_FINGERUP:
            queue_.fingerUp(e.tfinger.fingerId, fingerAt(e.tfinger));
            break;
        case SDL_KEYUP:
            // These keys act on release only, so pressedKey leaves them out; listing them there as
            // well would report them twice.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                queue_.keyReleased(eng::Key::Escape);
            else if (e.key.keysym.sym == SDLK_w)
                queue_.keyReleased(eng::Key::W);
            break;
        case SDL_KEYDOWN:
            if (auto k = pressedKey(e.key.keysym, e.key.repeat != 0)) queue_.keyPressed(*k);
            break;
        // Text comes only while the game has a field taking it (Window
        // starts and stops SDL's text input with the engine's).
        case SDL_TEXTINPUT:
            queue_.textTyped(e.text.text);
            queue_.textComposing("");
            break;
        case SDL_TEXTEDITING:
            queue_.textComposing(e.edit.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is the
            // joystick's instance id. The two numberings differ, hence the different parameter
            // types.
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // Controller presses go straight to the queue and do not pass through pressedKey, so
            // its repeat rule has no part here.
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: queue_.keyPressed(eng::Key::Left); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: queue_.keyPressed(eng::Key::Right); break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: queue_.keyPressed(eng::Key::Up); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: queue_.keyPressed(eng::Key::Down); break;
                case SDL_CONTROLLER_BUTTON_A: queue_.keyPressed(eng::Key::Enter); break;
                default: break;
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            // B is the back key, acted on when released like Escape.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) queue_.keyReleased(eng::Key::Escape);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            queue_.applicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            queue_.applicationPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Minimising often takes the focus too, so the queue can be told to pause
                    // twice in a row, and likewise to resume.
                    queue_.applicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    queue_.applicationPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SDL sends this for size changes made by the program as well as by the user.
                    // The new size is not taken from the event; it reaches the mapper through
                    // setOutput.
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
        case SDLK_BACKSPACE: return eng::Key::Backspace;
        default: break;
    }
    if (repeat) return std::nullopt;
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return eng::Key::Enter;
        case SDLK_SPACE: return eng::Key::Space;
        case SDLK_F11: return eng::Key::F11;
        default: break;
    }
    // The top row's digits and the number pad's type the same numbers.
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return eng::digitKey(key.sym - SDLK_0);
    if (key.sym == SDLK_KP_0) return eng::Key::Digit0;
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return eng::digitKey(key.sym - SDLK_KP_1 + 1);
    return std::nullopt;
}

void InputMapper::openController(int deviceIndex) {
    // Plain joysticks without a controller mapping are passed over, since their buttons would have
    // no known meaning.
    if (!SDL_IsGameController(deviceIndex)) return;
    // SDL sends button events only for controllers that are open, so the handle is kept until the
    // device goes or the mapper does.
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(c);
}

void InputMapper::closeController(SDL_JoystickID id) {
    // Closing inside the predicate works because it runs exactly once for each element. The id is
    // read before the close, as the handle is invalid afterwards. An id that was never opened
    // matches nothing.
    std::erase_if(controllers_, [id](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) return false;
        SDL_GameControllerClose(c);
        return true;
    });
}

void InputMapper::closeControllers() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    // Emptying the list lets the destructor call this again without closing a handle twice.
    controllers_.clear();
}

InputMapper::~InputMapper() { closeControllers(); }

}  // namespace sdl

