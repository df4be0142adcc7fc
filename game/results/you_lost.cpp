/*
 * Sets the time scale to 0 when the defeat screen starts, then polls taps and the back key. Each
 * way out sets the scale back to 1 before it loads a scene.
 */
#include "results/you_lost.hpp"

#include "eng/engine.hpp"
#include "state/keys.hpp"

namespace results {

void YouLost::describe(eng::FieldVisitor& v) {
    v.field("DugmeMenu", DugmeMenu);
    v.field("DugmeRestart", DugmeRestart);
}

void YouLost::start() { engine().setTimeScale(0); }

void YouLost::toMenu() {
    engine().setTimeScale(1);
    // Both flags are stored before the menu scene is loaded, as on the victory screen.
    engine().prefs().setInt(state::keys::izdruge, 1);
    engine().prefs().setInt(state::keys::izdruge2, 1);
    engine().loadScene(kMeni);
}

void YouLost::update() {
    const eng::InputState& in = engine().input();
    if (in.keyUp(eng::Key::Escape)) toMenu();
    if (!in.pointerDown) return;
    eng::GameObject* hit = engine().raycast(in.pointer);
    if (!hit) return;
    if (hit == DugmeMenu) {
        toMenu();
    } else if (hit == DugmeRestart) {
        engine().setTimeScale(1);
        engine().reloadScene();
    }
}

}  // namespace results
