#include "eng/input.hpp"

#include <algorithm>

#include "eng/utf8.hpp"

namespace eng {

namespace {
constexpr Key kDigitKeys[] = {Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4,
                              Key::Digit5, Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9};
}  // namespace

std::optional<int> digitOf(Key k) {
    for (int d = 0; d < 10; ++d)
        if (kDigitKeys[d] == k) return d;
    return std::nullopt;
}

Key digitKey(int d) { return kDigitKeys[std::clamp(d, 0, 9)]; }

// The first touch replaces the mouse pointer. The pointer is held from the frame the touch begins
// and no longer in the frame it ends.
void InputState::pointerFromFirstTouch() {
    if (touches.empty()) return;
    const Touch& t = touches.front();
    pointer = t.position;
    pointerDown = t.phase == TouchPhase::Began;
    pointerUp = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    pointerHeld = !pointerUp;
}

// Edits by code point, so a backspace removes a whole character and maxChars does not count bytes.
// Malformed typed text is refused as a whole. A backspace on empty text or a character beyond the
// limit changes nothing.
bool applyTyping(std::string& text, const InputState& in, std::size_t maxChars) {
    if (in.typed.empty() || firstInvalidUtf8(in.typed)) return false;
    std::u32string chars = decodeUtf8(text);
    bool changed = false;
    for (char32_t c : decodeUtf8(in.typed)) {
        if (c == static_cast<char32_t>(kBackspace)) {
            if (chars.empty()) continue;
            chars.pop_back();
        } else if (chars.size() < maxChars) {
            chars.push_back(c);
        } else {
            continue;
        }
        changed = true;
    }
    if (changed) text = encodeUtf8(chars);
    return changed;
}

void InputQueue::pointerMoved(Vec2 at) {
    // While presses or releases are queued a plain move is dropped; take sets the position from
    // each of them in turn.
    if (pointerChanges_.empty()) pointer_ = at;
}

InputQueue::Finger* InputQueue::active(std::int64_t finger) {
    for (Finger& f : fingers_)
        if (f.finger == finger && f.down()) return &f;
    return nullptr;
}

void InputQueue::fingerDown(std::int64_t finger, Vec2 at) {
    // A second touch-down of a finger down already: its lift was missed,
    // and it is where the new one says.
    if (Finger* f = active(finger)) {
        f->latest = at;
        return;
    }
    // Takes the lowest free id: with 0 and 2 in use the new finger gets 1. An ended finger keeps
    // its id until take has reported the end.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({finger, id, at, TouchPhase::Began, at});
}

void InputQueue::fingerMoved(std::int64_t finger, Vec2 at) {
    if (Finger* f = active(finger)) {
        f->latest = at;
        f->moved = true;
    }
}

void InputQueue::end(Finger& f, bool cancelled) {
    f.cancelled = cancelled;
    // A finger reports its beginning for one frame, so one lifted in that
    // frame ends in the next.
    if (f.phase == TouchPhase::Began)
        f.endPending = true;
    else
        f.phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void InputQueue::lift(std::int64_t finger, Vec2 at, bool cancelled) {
    if (Finger* f = active(finger)) {
        f->latest = at;
        end(*f, cancelled);
    }
}

void InputQueue::applicationPaused(bool paused) {
    if (paused) {
        for (Finger& f : fingers_)
            if (f.down()) end(f, true);
    }
    // A repeated state is not queued again, though a repeated pause still cancels fingers put down
    // since.
    if (paused == paused_) return;
    paused_ = paused;
    pauses_.push_back(paused);
}

FrameInput InputQueue::take(double dt) {
    FrameInput f;
    f.dt = dt;
    InputState& in = f.input;

    // One change per frame: a click made between two frames is down in the first and up in the
    // second. A change to the state already held only moves the pointer.
    if (!pointerChanges_.empty()) {
        const PointerChange c = pointerChanges_.front();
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

    for (Finger& g : fingers_) {
        // A beginning is reported where the finger came down. One that lands at 10 and slides to
        // 30 before the frame shows Began at 10, then Moved at 30.
        if (g.phase != TouchPhase::Began) g.position = g.latest;
        if (g.phase == TouchPhase::Stationary && g.moved) g.phase = TouchPhase::Moved;
        in.touches.push_back({g.id, g.phase, g.position});
    }
    std::erase_if(fingers_,
                  [](const Finger& g) { return g.phase == TouchPhase::Ended || g.phase == TouchPhase::Canceled; });
    for (Finger& g : fingers_) {
        // Moves made before its beginning was reported show in the next frame.
        const bool movedSinceDown = g.phase == TouchPhase::Began && g.moved;
        g.position = g.latest;
        // Sets the phase for the next frame: an end held back by end() comes due, otherwise the
        // finger rests until it moves.
        g.phase = !g.endPending ? TouchPhase::Stationary : g.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
        g.endPending = false;
        g.moved = movedSinceDown;
    }

    in.keysUp.swap(keysUp_);
    keysUp_.clear();
    in.keysDown.swap(keysDown_);
    keysDown_.clear();
    in.typed.swap(typed_);
    typed_.clear();
    // Copied and not cleared, since the text being composed is a state that lasts across frames.
    in.composing = composing_;
    if (!pauses_.empty()) {
        // One pause change per frame, so a pause and a resume that arrive together are both told.
        f.applicationPause = pauses_.front();
        pauses_.pop_front();
    }
    return f;
}

}  // namespace eng
