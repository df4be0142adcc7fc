#pragma once
// One frame's input: the primary pointer, the touches, the keys pressed and
// the keys released, and the queue a backend fills with its events and takes
// a frame's worth from. Screen positions are pixels from the top-left corner,
// y down.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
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
// button, answer in the battle (1, 2, 3), type a number on a keypad (0 to 9,
// from the top row or the number pad alike), switch fullscreen (F11) or take
// back the last character typed (Backspace), acted on when pressed; a held
// key repeats its press.
enum class Key {
    Escape, W, Digit1, Digit2, Digit3, Left, Right, Up, Down, Tab, BackTab, Enter, Space, F11, Backspace,
    Digit0, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};

// The digit a key types (0 to 9), or nothing for the other keys.
std::optional<int> digitOf(Key k);
// The key that types digit d (0 to 9).
Key digitKey(int d);

// A rectangle on the screen, pixels from the top-left corner.
struct ScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    Vec2 centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A field that takes typed text (a child's name): where it is on the screen,
// so that a platform puts its own text box or its input method's window
// there, and the text it holds now.
struct TextField {
    ScreenRect area;
    std::string text;
    friend bool operator==(const TextField&, const TextField&) = default;
};

// In typed text: takes back the character before it.
inline constexpr char kBackspace = '\b';

struct InputState {
    bool pointerDown = false;  // went down this frame
    bool pointerHeld = false;  // is down this frame
    bool pointerUp = false;    // was released this frame
    Vec2 pointer;
    std::vector<Touch> touches;
    std::vector<Key> keysUp;
    std::vector<Key> keysDown;  // pressed (or repeated) this frame
    // Text typed this frame (UTF-8, as the keyboard or input method gave it,
    // in the order it came), where a backspace character (kBackspace, the
    // Backspace key's) takes back the character before it; and the text an
    // input method is putting together and has not typed yet (shown at the
    // field's end until it is typed or dropped). Only a field taking text
    // (Engine::startTextEntry) sees them.
    std::string typed;
    std::string composing;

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

// A frame's typing applied to a field's text, in order: a character is added
// while the text stays within `maxChars` characters (code points), a
// backspace takes back the last one. Typed text that is not valid UTF-8 is
// kept out whole. True when the text changed.
bool applyTyping(std::string& text, const InputState& in, std::size_t maxChars);

struct FrameInput {
    double dt = 1.0 / 60.0;  // unscaled seconds since the previous frame
    InputState input;
    std::optional<bool> applicationPause;  // the app was paused (true) or resumed
};

// The events of a backend (a window's, a page's) as they come, handed out a
// frame at a time. A frame reports at most one press or release of the
// pointer, one change of each finger and one pause change; anything faster
// waits for the next frame, so a click or tap shorter than a frame still
// reads as a press followed by a release. Keys pressed or released since the
// last frame all come in the next one.
class InputQueue {
public:
    // The primary pointer (a mouse's left button, a pen). While presses and
    // releases wait, the pointer stays where the reported one happened.
    void pointerPressed(Vec2 at) { pointerChanges_.push_back({true, at}); }
    void pointerReleased(Vec2 at) { pointerChanges_.push_back({false, at}); }
    void pointerMoved(Vec2 at);

    // Fingers, by the backend's own number for each. A finger becomes a
    // touch with the smallest id no finger down has; it begins where it
    // touched down, also when it moved or lifted before that was reported
    // (a quick flick still reads as going from there to where it lifted). A
    // cancelled finger (the system took the touch away) ends as Canceled
    // instead of Ended.
    void fingerDown(std::int64_t finger, Vec2 at);
    void fingerMoved(std::int64_t finger, Vec2 at);
    void fingerUp(std::int64_t finger, Vec2 at) { lift(finger, at, false); }
    void fingerCancelled(std::int64_t finger, Vec2 at) { lift(finger, at, true); }

    // Backspace also goes into the typed text, in its place among the
    // characters typed (a quick "x" and Backspace in one frame take back the x).
    void keyPressed(Key k) {
        keysDown_.push_back(k);
        if (k == Key::Backspace) typed_ += kBackspace;
    }
    void keyReleased(Key k) { keysUp_.push_back(k); }

    // Text typed into the field taking text (UTF-8), and what the input
    // method is composing now (empty once it typed or dropped it). All the
    // text typed since the last frame comes in the next one.
    void textTyped(std::string_view utf8) { typed_ += utf8; }
    void textComposing(std::string_view utf8) { composing_ = utf8; }

    // The application paused (hidden, minimised, out of focus) or resumed;
    // the same state twice is one change. A pause cancels every finger still
    // down, as their lifts go elsewhere.
    void applicationPaused(bool paused);

    // This frame's input, consuming what it reports.
    FrameInput take(double dt);

private:
    struct PointerChange {
        bool down;
        Vec2 at;
    };
    struct Finger {
        std::int64_t finger;
        int id;
        Vec2 position;  // as reported next
        TouchPhase phase;
        Vec2 latest;    // where the finger is now
        bool endPending = false;  // lifted in the frame it touched down
        bool cancelled = false;
        bool moved = false;
        bool down() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled && !endPending; }
    };
    Finger* active(std::int64_t finger);
    void lift(std::int64_t finger, Vec2 at, bool cancelled);
    static void end(Finger& f, bool cancelled);

    Vec2 pointer_;
    bool held_ = false;
    std::deque<PointerChange> pointerChanges_;
    std::vector<Finger> fingers_;
    std::vector<Key> keysUp_;
    std::vector<Key> keysDown_;
    std::string typed_;
    std::string composing_;
    std::deque<bool> pauses_;
    bool paused_ = false;  // as last queued
};

}  // namespace eng
