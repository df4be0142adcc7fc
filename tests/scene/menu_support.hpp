#pragma once
// Helpers for driving the real menu scene headless: its behaviours, points in
// the world, and pointer strokes held over several frames.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "support/scene_fixture.hpp"

namespace menu_tests {

using testing_support::SceneRun;

// The behaviour T on the first object of that name, active or not.
template <class T>
T& behaviourOn(SceneRun& run, std::string_view object) {
    eng::GameObject* o = run.any(object);
    if (!o) throw std::runtime_error("no object " + std::string(object));
    T* b = o->getBehaviour<T>();
    if (!b) throw std::runtime_error(std::string(object) + " has no " + std::string(T::kClassName));
    return *b;
}

inline eng::Vec2 worldPoint(const SceneRun& run, float x, float y) { return run.engine.worldToScreen({x, y, 0}); }

inline void hold(SceneRun& run, eng::Vec2 at) {
    eng::InputState in;
    in.pointerHeld = true;
    in.pointer = at;
    run.frame(in);
}

// A frame with the pointer released and the back key released together.
inline void releaseWithBackKey(SceneRun& run, eng::Vec2 at) {
    eng::InputState in;
    in.pointerUp = true;
    in.pointer = at;
    in.keysUp.push_back(eng::Key::Escape);
    run.frame(in);
}

inline bool shown(const eng::GameObject* o) { return o && o->activeSelf(); }

}  // namespace menu_tests
