/*
 * Turns a tool's contact into damage for the first living zombie in the shared row, found by
 * scanning from index 0, then switches the tool off. After a kill it may also pull the row's
 * parent closer.
 */
#include "battle/kolizija.hpp"

#include "battle/skripta_za_zombije.hpp"
#include "battle/umnikprati.hpp"
#include "eng/log.hpp"

namespace battle {

namespace {
// Null covers an index past the end, an empty slot and an object without the behaviour, so the
// scan passes over all three.
umnikprati* zombieAt(std::size_t i) {
    const auto& row = SkriptaZaZombije::zombiji;
    return i < row.size() && row[i] ? row[i]->getBehaviour<umnikprati>() : nullptr;
}
}  // namespace

void Kolizija::describe(eng::FieldVisitor& v) {
    v.field("tacno", tacno);
    v.field("TatkoZaZombije", TatkoZaZombije);
}

void Kolizija::update() {
    if (gameObject().position().x > kKrajTerena) gameObject().setActive(false);
}

void Kolizija::onCollisionEnter(eng::GameObject& other) {
    if (other.name().find(kMeta) == std::string::npos || !tacno) {
        eng::logLine("Kolizija: " + gameObject().name() + " touched " + other.name() +
                     " (tacno " + (tacno ? "true" : "false") + "), no hit");
        return;
    }
    const auto& row = SkriptaZaZombije::zombiji;
    std::size_t k = 0;
    while (k < row.size() && !(zombieAt(k) && zombieAt(k)->ziv)) ++k;
    if (k == row.size()) {
        eng::logLine("Kolizija: " + gameObject().name() + " touched " + other.name() +
                     " but no zombie is alive; it flies on");
        return;
    }
    umnikprati& hit = *zombieAt(k);
    hit.Damage();
    // Damage has already taken the corpse out of the group, so the pull leaves it behind. A next
    // zombie at 10.5 moves the parent by -2; one at 8 moves nothing.
    if (!hit.ziv && k + 1 < row.size() && row[k + 1] && TatkoZaZombije) {
        const float x = row[k + 1]->position().x;
        if (x > kPrviUReduX) TatkoZaZombije->translate({kPrviUReduX - x, 0, 0});
    }
    gameObject().setActive(false);
}

}  // namespace battle
