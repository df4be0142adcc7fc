#include "menus/skripta_prva_scena.hpp"

#include <variant>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"
#include "menus/who_is_playing.hpp"
#include "menus/screen.hpp"
#include "menus/swipe_skripta.hpp"
#include "practice/practice_run.hpp"
#include "state/keys.hpp"

namespace menus {

namespace keys = state::keys;

void SkriptaPrvaScena::start() {
    eng::logUnsetReferences(*this);
    writeFirstRunDefaults();
    // Back on the menu, the next battle is a level unless Practice is tapped.
    practice::clearPractice();
    hide(Loader);
    engine().prefs().setInt(keys::izdruge, 0);
    if (startsWithChoice(engine(), childList)) {
        show(WhoIsPlaying);
        hide(&gameObject());
    }
}

void SkriptaPrvaScena::writeFirstRunDefaults() {
    eng::Prefs& p = engine().prefs();
    // Only the marker's presence counts: a store that has it is never filled
    // in again, even when other keys are missing.
    if (p.hasKey(keys::prvi)) return;
    // Unless other code stores the marker, this list has to contain it, or the next start would
    // pass the test above and write 1 over stored values again.
    for (std::string_view key : keys::firstRunKeys) p.setInt(key, 1);
}

void SkriptaPrvaScena::update() {
    const eng::InputState& in = engine().input();
    if (in.keyUp(eng::Key::Escape)) engine().quit();
    // Tested before the release, so a press and release in one frame still make a tap. A release
    // whose press began on another screen finds pritiso false and is dropped.
    if (in.pointerDown) pritiso = true;
    if (!in.pointerUp || !pritiso) return;
    pritiso = false;
    eng::GameObject* hit = underPointer(engine());
    // Also keeps a miss from matching a button whose reference is unset, since both would be null.
    if (!hit) return;
    if (hit == DugmePlay) {
        if (auto* carousel = SwipeObj ? SwipeObj->getBehaviour<SwipeSkripta>() : nullptr)
            carousel->ProveriNivoe();
        else
            eng::logLine("SkriptaPrvaScena: SwipeObj carries no SwipeSkripta; the levels are not refreshed");
        show(Nivoi);
        hide(&gameObject());
    } else if (hit == DugmePractice) {
        practice::startPractice(engine());
    } else if (hit == DugmeSettings) {
        show(Settings);
        hide(&gameObject());
    } else if (hit == ContinueDugme) {
        hide(Loader);
    }
}

void SkriptaPrvaScena::ProverioInterstitial(const std::string& s) {
    if (s == "ima") {
        hide(spinner);
        show(ContinueDugme);
    } else {
        hide(Loader);
    }
}

bool SkriptaPrvaScena::receive(std::string_view name, const eng::MessageArg& arg) {
    static const eng::MessageEntry<SkriptaPrvaScena> table[] = {
        {"ProverioInterstitial",
         [](SkriptaPrvaScena& self, const eng::MessageArg& a) {
             // The call goes ahead regardless: an empty text is not "ima", so the overlay closes
             // instead of waiting on its spinner.
             if (!std::holds_alternative<std::string>(a))
                 eng::logLine("SkriptaPrvaScena: ProverioInterstitial came without a text; read as empty");
             self.ProverioInterstitial(eng::messageText(a));
         }},
    };
    return eng::dispatchMessage(*this, table, name, arg);
}

void SkriptaPrvaScena::describe(eng::FieldVisitor& v) {
    v.field("DugmePlay", DugmePlay);
    v.field("DugmeSettings", DugmeSettings);
    v.field("DugmePractice", DugmePractice);
    v.field("Settings", Settings);
    v.field("SwipeObj", SwipeObj);
    v.field("Nivoi", Nivoi);
    v.field("pritiso", pritiso);
    v.field("Loader", Loader);
    v.field("spinner", spinner);
    v.field("ContinueDugme", ContinueDugme);
    v.field("WhoIsPlaying", WhoIsPlaying);
}

}  // namespace menus
