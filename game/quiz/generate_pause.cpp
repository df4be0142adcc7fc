// Generate's taps and pauses: the answer buttons, the pause button, the back
// key and an application pause open the pause dialog; with the calm pace the
// zombies wait while a question can be answered.

#include "quiz/generate.hpp"

#include <array>

#include "audio/skripta_za_zvuke_glavna.hpp"
#include "battle/skripta_za_zombije.hpp"
#include "battle/umnikprati.hpp"
#include "eng/log.hpp"
#include "screen_kit/objects.hpp"

namespace quiz {

namespace {
using screen_kit::shown;
}  // namespace

bool Generate::screenShowing() const {
    return shown(YouWon) || shown(YouLost) || shown(HolderPauza) || shown(HolderQuit) || (practice && practice->over());
}

void Generate::openPause() {
    engine().setTimeScale(0);
    if (HolderPauza) HolderPauza->setActive(true);
}

void Generate::zombiesWait() {
    if (!polako_) return;
    const bool waits = dozvola && shown(HolderZaTablu);
    for (eng::GameObject* z : battle::SkriptaZaZombije::zombiji)
        if (auto* u = z ? z->getBehaviour<battle::umnikprati>() : nullptr) u->tablaCeka = waits;
}

void Generate::update() {
    zombiesWait();
    const eng::InputState& in = engine().input();
    if (in.pointerUp) {
        eng::GameObject* hit = engine().raycast(in.pointer);
        if (!hit || !dozvola) return;
        const std::array<eng::GameObject*, 3> buttons{rez1dugme, rez2dugme, rez3dugme};
        for (int i = 0; i < 3; ++i) {
            if (hit != buttons[static_cast<std::size_t>(i)]) continue;
            engine().setTimeScale(1);
            startSequence(Proveri(false, i));
            dozvola = false;
            zombiesWait();
            return;
        }
        if (hit == dugmepauza || hit == dugmeback) {
            if (eng::GameObject* a = engine().find("SkriptaZvuciGlavna"))
                if (auto* zvuci = a->getBehaviour<audio::SkriptaZaZvukeGlavna>()) zvuci->PauseWeaponSound();
            openPause();
        }
        return;
    }
    if (in.keyUp(eng::Key::Escape) && !screenShowing()) {
        eng::logLine("Generate -> ESCAPE");
        openPause();
    }
}

void Generate::onApplicationPause(bool /*paused*/) {
    if (!screenShowing()) openPause();
}

}  // namespace quiz
