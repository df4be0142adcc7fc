#include "results/you_lost.hpp"

#include "eng/engine.hpp"
#include "results/reading_row.hpp"
#include "state/keys.hpp"

namespace results {

void YouLost::describe(eng::FieldVisitor& v) {
    v.field("DugmeMenu", DugmeMenu);
    v.field("DugmeRestart", DugmeRestart);
}

// Arabic reads the row from the right: restart stands at the right there.
void YouLost::start() {
    engine().setTimeScale(0);
    const bool rightToLeft = readsRightToLeft(engine());
    if (mirrored_ == rightToLeft) return;
    mirrored_ = rightToLeft;
    mirrorAcross(DugmeRestart);
    mirrorAcross(DugmeMenu);
}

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
