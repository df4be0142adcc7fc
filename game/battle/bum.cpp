/*
 * Plays the hit sound once per activation: update starts Udario, and prekidac keeps later frames
 * from starting it again while the clip runs.
 */
#include "battle/bum.hpp"

#include "eng/log.hpp"

namespace battle {

void Bum::describe(eng::FieldVisitor& v) {
    v.field("udarac", udarac);
    v.field("prekidac", prekidac);
}

void Bum::update() {
    if (prekidac) startSequence(Udario());
}

eng::Sequence Bum::Udario() {
    prekidac = false;
    eng::AudioSource* zvuk = udarac ? udarac->audio() : nullptr;
    if (!zvuk) eng::logLine("Bum: no hit sound to play");
    if (zvuk) zvuk->play();
    co_await eng::waitSeconds(zvuk ? zvuk->clipLength : 0.0f);
    // Re-armed before the object goes off, so the next activation plays again.
    prekidac = true;
    gameObject().setActive(false);
}

}  // namespace battle
