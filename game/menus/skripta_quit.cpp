/*
 * Polls the input each frame and acts on the press itself, where the main menu waits for the
 * release. Yes restores the time scale and stores two flags before it changes scene. Escape is
 * tested apart from the pointer, so both can act in one frame.
 */
#include "menus/skripta_quit.hpp"

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "state/keys.hpp"

namespace menus {

namespace {
constexpr int kMenuScene = 0;
}

void SkriptaQuit::describe(eng::FieldVisitor& v) {
    v.field("HolderPauza", HolderPauza);
    v.field("DugmeYes", DugmeYes);
    v.field("DugmeNo", DugmeNo);
    v.field("AreYouSure", AreYouSure);
}

void SkriptaQuit::update() {
    const eng::InputState& in = engine().input();
    if (in.pointerDown) {
        eng::GameObject* hit = engine().raycast(in.pointer);
        // An unset button is null too, so a press that hits nothing has to be ruled out first.
        if (hit && hit == DugmeYes) {
            // The menu must not start frozen.
            engine().setTimeScale(1);
            engine().prefs().setInt(state::keys::izdruge, 1);
            engine().prefs().setInt(state::keys::izdruge2, 1);
            engine().loadScene(kMenuScene);
        } else if (hit && hit == DugmeNo) {
            // Showing the pause dialog freezes again and mutes the weapons again.
            if (HolderPauza) HolderPauza->setActive(true);
            gameObject().setActive(false);
        }
    }
    if (in.keyUp(eng::Key::Escape)) {
        eng::logLine("SkriptaQuit -> ESCAPE: the application ends");
        engine().quit();
    }
}

}  // namespace menus
