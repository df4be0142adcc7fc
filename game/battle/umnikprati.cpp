/*
 * Drives one zombie through walking, attacking and falling. Each update measures the distance to
 * the target and either steps closer or attacks; the first attacking frame starts a timer through
 * Inflict, and when that runs out one message goes to ZaLost. Damage comes from outside and, on
 * death, clears dozvola, which ends the work in update. While tablaCeka is set, stoj freezes both
 * the clip and the timer.
 */
#include "battle/umnikprati.hpp"

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "state/keys.hpp"
#include "state/play_settings.hpp"

namespace battle {

void umnikprati::describe(eng::FieldVisitor& v) {
    v.field("walkspeed", walkspeed);
    v.field("attackspeed", attackspeed);
    v.field("range", range);
    v.field("target", target);
    v.field("razdaljina", razdaljina);
    v.field("BrzinaKretanja", BrzinaKretanja);
    v.field("dozvola", dozvola);
    v.field("health", health);
    v.field("ziv", ziv);
    v.field("partikli", partikli);
    v.field("udarac", udarac);
    v.field("inflicting", inflicting);
    v.field("sekunde", sekunde);
    v.field("jedanprolaz", jedanprolaz);
    v.field("tablaCeka", tablaCeka);
}

eng::Animation* umnikprati::model() const {
    eng::GameObject* first = gameObject().child(0);
    return first ? first->animation() : nullptr;
}

void umnikprati::start() {
    const int tezina = engine().prefs().getInt(state::keys::tezina);
    // For any other stored difficulty the speed already in the field stays.
    if (tezina >= 1 && tezina <= 3) BrzinaKretanja = kBrzinaPoTezini[tezina - 1];
    if (eng::Animation* a = model()) {
        for (const char* clip : {"attack", "walk"})
            if (eng::AnimationState* s = a->state(clip)) s->layer = kSlojKretanja;
    }
    udarac = engine().find("udarac");
    target = engine().find("Gee");
    if (!target) eng::logLine("umnikprati: no active object named \"Gee\"; the zombie stands still");
}

void umnikprati::update() {
    // A fallen zombie stops here, so its death clip is not replaced by walking.
    if (!target || !dozvola) return;
    if (tablaCeka) {
        stoj();
        return;
    }
    eng::GameObject& self = gameObject();
    eng::Vec3 pos = self.position();
    // The distance is signed, not absolute: with the target at -6 and a range of 2, the zombie
    // walks until its x is -4.
    razdaljina = pos.x - target->position().x;
    eng::Animation* a = model();
    if (razdaljina > range) {
        if (a) {
            // Set on every frame because stoj leaves the speed at 0; the attack clip below is
            // treated the same way.
            if (eng::AnimationState* s = a->state("walk")) s->speed = walkspeed;
            a->play("walk");
        }
        // The goal keeps the zombie's own height and depth, so it moves along x only.
        const eng::Vec3 goal{target->position().x, pos.y, pos.z};
        self.setPosition(eng::moveTowards(pos, goal, BrzinaKretanja * engine().time().deltaTime));
        return;
    }
    if (a) {
        if (eng::AnimationState* s = a->state("attack")) s->speed = attackspeed;
        a->play("attack");
    }
    const float now = static_cast<float>(engine().time().time);
    if (!inflicting) {
        Inflict();
        if (engine().prefs().getInt(state::keys::vibr) != 0) engine().device().vibrate();
    } else if (now - sekunde > kVremeNapada && jedanprolaz) {
        engine().send(engine().find("ZaLost"), "Aktiviraj");
        jedanprolaz = false;
    }
}

// Stands still in the pose it has: no step, its clip held, and the time an
// attack has run kept as it is.
void umnikprati::stoj() {
    if (eng::Animation* a = model()) {
        for (const char* clip : {"walk", "attack"})
            if (eng::AnimationState* s = a->state(clip)) s->speed = 0;
    }
    // Moving the start along with the clock keeps the elapsed time fixed: an attack begun at 10
    // and frozen at 10.5 has its start at 10.1 when the clock shows 10.6, still 0.5 s in.
    if (inflicting) sekunde += static_cast<float>(engine().time().deltaTime);
}

void umnikprati::Inflict() {
    sekunde = static_cast<float>(engine().time().time);
    inflicting = true;
    jedanprolaz = true;
}

void umnikprati::spawnEffect(float dx) {
    if (!partikli || state::lessMotion(engine().prefs())) return;
    const eng::Vec3 at{gameObject().position().x + dx, kEfekatY, kEfekatZ};
    engine().instantiate(*partikli, at);
}

// Health must start as a multiple of kSteta, because death is tested at exactly 0: 12 goes 8, 4, 0
// and falls on the third hit.
void umnikprati::Damage() {
    eng::GameObject& self = gameObject();
    health -= kSteta;
    if (health == 0) {
        spawnEffect(kEfekatSmrtX);
        if (eng::BoxCollider* c = self.collider()) c->enabled = false;
        dozvola = false;
        if (eng::Animation* a = model()) {
            a->stop();
            a->play("deadlevo");
        }
        ziv = false;
        eng::Vec3 p = self.position();
        // Counted before the zombie leaves its parent, so it includes itself. With ten in the
        // group z grows by 0.8 * 10 + 18 = 26, and with nine by 25.2, which puts successive
        // corpses at different depths.
        const std::size_t group = self.parent() ? self.parent()->childCount() : 0;
        p.z = p.z + kLesKorak * static_cast<float>(group) + kLesDubina;
        self.setPosition(p);
        // Off the group, so later pulls of the row leave the corpse where it fell.
        self.setParent(nullptr);
    } else {
        spawnEffect(kEfekatPogodakX);
        self.translate({kOdbacivanje, 0, 0});
    }
    if (udarac && udarac->child(0)) udarac->child(0)->setActive(true);
}

}  // namespace battle
