#pragma once
// Helpers for driving the real menu scene headless: its behaviours, points in
// the world, and pointer strokes held over several frames.

#include <gtest/gtest.h>

#include <stdexcept>
#include <set>
#include <string>
#include <string_view>

#include "menus/who_is_playing.hpp"
#include "menus/skripta_prva_scena.hpp"
#include "progress/parent_gate.hpp"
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

// Every button one round of Tab visits.
inline std::set<std::string> tabRound(SceneRun& run) {
    std::set<std::string> seen;
    if (run.focused().empty()) run.pressKey(eng::Key::Tab);  // shows the ring
    const std::string first = run.focused();
    for (int i = 0; i < 64; ++i) {
        seen.insert(run.focused());
        run.pressKey(eng::Key::Tab);
        if (run.focused() == first) break;
    }
    return seen;
}

// With several children the game starts on "who is playing?": the child
// playing taps their own card and the menu shows.
inline void pastWhoIsPlaying(SceneRun& run) {
    eng::GameObject* screen = run.any("WhoIsPlaying");
    if (!screen || !screen->activeInHierarchy()) return;
    // The child playing's card is the one with the gold rim.
    const menus::WhoIsPlaying& picker = *screen->getBehaviour<menus::WhoIsPlaying>();
    for (std::size_t i = 0; i < picker.deca.size(); ++i)
        if (picker.DugmeIgrac.at(i)->renderer()->texture == menus::WhoIsPlaying::kTekucaKartica) {
            run.tap(*picker.DugmeIgrac[i]);
            break;
        }
    run.frame();
}

// From the main menu through the settings screen and the parents' question,
// answered on its keypad, to the progress screen, in the language `jezik`.
inline void openProgressScreen(SceneRun& run, const std::string& jezik = "local_en") {
    run.prefs.setInt("prvi", 1);
    run.prefs.setString("jezik", jezik);
    run.load(0);
    pastWhoIsPlaying(run);
    run.tap(*behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran").DugmeSettings);
    run.frame();
    run.tap(*run.find("DugmeRoditelji"));
    auto& gate = behaviourOn<progress::ParentGate>(run, "ParentGate");
    for (char c : std::to_string(gate.prvi * gate.drugi))
        run.tap(*gate.DugmeCifre.at(static_cast<std::size_t>((c - '0' + 9) % 10)));
    run.tap(*gate.DugmeOk);
    run.frame();
}

}  // namespace menu_tests
