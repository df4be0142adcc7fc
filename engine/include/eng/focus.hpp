#pragma once
// Keyboard and game-controller play over the same buttons that taps reach.
//
// The game tells which objects are buttons (and which of them answer to a key
// of their own, like the battle's 1, 2 and 3). A button takes part while a
// tap at its centre would land on it: it is on screen, active, its collider
// on, and nothing nearer (a dialog's curtain, a padlock) takes the ray.
//
// Arrow keys and Tab move the focus over those buttons; Enter or Space
// presses the focused one by tapping its centre, so every screen handles it
// exactly as the touch it already knows (press this frame, release the
// next). A button's own key taps it the same way. The focus ring is drawn in
// the overlay pass on top of everything, and only once a focus key has been
// pressed: a press of the pointer or a touch hides it again. A focused button
// that goes away for a moment (the battle's answers while the board slides
// out and in) gets the focus back when it returns.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/input.hpp"
#include "eng/math.hpp"

namespace eng {

class Engine;
class GameObject;
class Overlay;
class Scene;

struct FocusButton {
    GameObject* object = nullptr;
    std::optional<Key> shortcut;  // taps the button without moving the focus
    // While focused it takes the arrow keys itself (a grid whose cell they
    // move); Tab still moves the focus on.
    bool keepsArrows = false;
};

class KeyboardFocus {
public:
    // Lists the scene's buttons in their screens' own order (the first one
    // that can be reached takes the focus when a screen opens).
    using ButtonFinder = std::function<void(const Scene&, std::vector<FocusButton>&)>;

    void setButtonFinder(ButtonFinder finder) { finder_ = std::move(finder); }

    // The first step of a frame: reads the frame's key presses and, for a
    // press of a button, puts the tap into the frame's input.
    void beforeFrame(const Engine& engine, InputState& in);
    // The ring around the focused button, when it shows.
    void drawRing(const Engine& engine, Overlay& overlay);
    // A new scene: nothing of the old one stays focused.
    void sceneChanged();
    // A screen that opens with a button of its own to start from (a
    // question's safe answer, a name field) puts the focus there; the ring
    // shows there once a focus key is pressed, or at once if it shows.
    void focusOn(const GameObject& button) {
        focus_ = &button;
        away_ = nullptr;
    }

    // A button pressed from outside the game's own input (a screen reader
    // through the page): next frame it takes the focus and is tapped at its
    // centre, exactly as Enter taps the focused button. Nothing happens if it
    // cannot be reached then.
    void press(const GameObject& button) { pressed_ = &button; }
    // The focus moved to a button outside the game (a screen reader's
    // cursor): the ring shows there.
    void focusFromOutside(const GameObject& button) {
        focus_ = &button;
        away_ = nullptr;
        shown_ = true;
    }

    // The buttons a tap reaches now, in reading order (Tab's order), with
    // where they are on the screen.
    struct Reachable {
        const GameObject* object;
        ScreenRect rect;
    };
    std::vector<Reachable> reachable(const Engine& engine) const;

    bool ringShown() const { return shown_; }
    // The button the focus is on (shown or not); null for none.
    const GameObject* focused() const { return focus_; }
    // The name of the button the ring was last drawn around ("" when none).
    const std::string& focusedName() const { return focusName_; }
    // Where the ring was last drawn (empty while it is hidden).
    std::optional<ScreenRect> ringRect() const { return ring_; }

    // The ring's two pictures, a dark outer line and a bright inner one.
    static constexpr const char* kRingOuter = "focus_ring_outer";
    static constexpr const char* kRingInner = "focus_ring_inner";

private:
    struct Target {
        GameObject* object;
        std::optional<Key> shortcut;
        bool keepsArrows;
        ScreenRect rect;
    };
    void collect(const Engine& engine);
    void gather(const Engine& engine, std::vector<FocusButton>& found, std::vector<Target>& out) const;
    static std::vector<const Target*> readingOrder(const std::vector<Target>& targets);
    const Target* current() const;
    const Target* fallback() const;
    const Target* inDirection(const Target& from, Key direction) const;
    const Target* inTabOrder(const Target& from, bool forward) const;
    void takeBackFocus();

    ButtonFinder finder_;
    const GameObject* focus_ = nullptr;
    const GameObject* pressed_ = nullptr;  // pressed from outside, for the next frame
    // The button that had the focus when it went away (the battle's answers
    // while the board is out); it takes the focus back when it returns,
    // unless the player moved the focus meanwhile.
    const GameObject* away_ = nullptr;
    bool shown_ = false;
    std::optional<Vec2> releaseAt_;  // the second half of a key's tap
    std::optional<ScreenRect> ring_;
    std::string focusName_;
    std::vector<FocusButton> found_;
    std::vector<Target> targets_;
    std::vector<const GameObject*> lastTargets_;  // the previous look's buttons
};

}  // namespace eng
