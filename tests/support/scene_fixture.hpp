#pragma once
// Runs real scenes headless for tests: an in-memory store, a seeded random
// source, 1/60 s frames, and taps aimed at objects the way a player would.

#include <string>
#include <string_view>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/prefs.hpp"
#include "scenes.hpp"

namespace testing_support {

class SceneRun {
public:
    explicit SceneRun(std::uint64_t seed = 1) : engine(prefs) {
        eng::setLogToStderr(false);
        eng::takeLogLines();
        engine.random().seed(seed);
        scenes::registerScenes(engine);
    }
    ~SceneRun() { eng::setLogToStderr(true); }

    // Plays on a list of children as the game does: the behaviours see the
    // store through `list`, the answers are `answers`, and the scenes' builder
    // hands both to the behaviours that need them.
    void playOn(children::ChildPrefs& list, children::ChildHistory& answers) {
        engine.setPrefs(list);
        engine.setHistory(answers);
        scenes::registerScenes(engine, {&list, &answers});
    }

    // Loads a scene and runs its first frame.
    void load(int index) {
        engine.loadScene(index);
        engine.applyPendingLoad();
        frame();
    }

    void frame(const eng::InputState& in = {}, double dt = 1.0 / 60.0) {
        eng::FrameInput f;
        f.dt = dt;
        f.input = in;
        engine.frame(f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Steps whole frames until `seconds` of unscaled time have passed.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // The screen point at the centre of an object's collider (or position).
    eng::Vec2 screenPointOf(const eng::GameObject& o) const {
        eng::Vec3 p = o.position();
        if (auto* c = o.collider()) p = p + eng::mul(c->center, o.lossyScale());
        return engine.worldToScreen(p);
    }

    void press(eng::Vec2 at) {
        eng::InputState in;
        in.pointerDown = in.pointerHeld = true;
        in.pointer = at;
        frame(in);
    }
    void release(eng::Vec2 at) {
        eng::InputState in;
        in.pointerUp = true;
        in.pointer = at;
        frame(in);
    }
    // Pointer down on one frame, up on the next.
    void tap(eng::Vec2 at) {
        press(at);
        release(at);
    }
    void tap(const eng::GameObject& o) { tap(screenPointOf(o)); }
    void key(eng::Key k) {
        frame();
        eng::InputState in;
        in.keysUp.push_back(k);
        frame(in);
    }
    // Keyboard play: a key down on one frame, released on the next.
    void pressKey(eng::Key k) {
        eng::InputState down;
        down.keysDown.push_back(k);
        frame(down);
        eng::InputState up;
        up.keysUp.push_back(k);
        frame(up);
    }
    // The name of the button the keyboard's ring is on ("" without a ring).
    std::string focused() const { return engine.keyboardFocus().focusedName(); }
    // Presses Tab (the first press shows the ring) until the ring is on
    // `name`; false when a whole round never reaches it.
    bool tabTo(std::string_view name) {
        if (focused().empty()) pressKey(eng::Key::Tab);
        for (int i = 0; i < 64 && focused() != name; ++i) pressKey(eng::Key::Tab);
        return focused() == name;
    }

    eng::GameObject* find(std::string_view name) const { return engine.find(name); }
    // The first object of that name, active or not.
    eng::GameObject* any(std::string_view name) const {
        auto all = engine.currentScene()->findAll(name);
        return all.empty() ? nullptr : all.front();
    }

    eng::MemoryPrefs prefs;
    eng::Engine engine;
};

}  // namespace testing_support
