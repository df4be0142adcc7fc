/*
 * Builds the row of zombies for the chosen level and keeps it in the static array zombiji. start
 * settles the level from the stored difficulty and remembers it in nivo_, spawnRow sizes the array
 * and fills it slot by slot through InstancirajZombija, and NoviTalas repeats that for the same
 * level. Code that reads the array must allow for null slots.
 */
#include "battle/skripta_za_zombije.hpp"

#include <string>

#include "battle/spawn_table.hpp"
#include "battle/umnikprati.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "state/keys.hpp"

namespace battle {

std::vector<eng::GameObject*> SkriptaZaZombije::zombiji;

// Leaves ownsRow_ false and nivo_ at its default, because a copy has not filled the row;
// destroying the copy therefore does not empty the array.
SkriptaZaZombije::SkriptaZaZombije(const SkriptaZaZombije& o)
    : BehaviourOf(o),
      Zombie1(o.Zombie1),
      Zombie2(o.Zombie2),
      Zombie3(o.Zombie3),
      ZombieA(o.ZombieA),
      ZombieB(o.ZombieB),
      ZombieC(o.ZombieC),
      ZombieD(o.ZombieD),
      TatkoNaZombiji(o.TatkoNaZombiji),
      pozicija(o.pozicija),
      razlikapozicija(o.razlikapozicija) {}

SkriptaZaZombije::~SkriptaZaZombije() {
    if (ownsRow_) zombiji.clear();
}

void SkriptaZaZombije::describe(eng::FieldVisitor& v) {
    v.field("Zombie1", Zombie1);
    v.field("Zombie2", Zombie2);
    v.field("Zombie3", Zombie3);
    v.field("ZombieA", ZombieA);
    v.field("ZombieB", ZombieB);
    v.field("ZombieC", ZombieC);
    v.field("ZombieD", ZombieD);
    v.field("TatkoNaZombiji", TatkoNaZombiji);
    v.field("pozicija", pozicija);
    v.field("razlikapozicija", razlikapozicija);
    v.field("zombiji", zombiji);
}

// A difficulty outside 1..3 has no level key to read, so level 1 is used.
void SkriptaZaZombije::start() {
    eng::Prefs& prefs = engine().prefs();
    int nivo = kPodrazumevaniNivo;
    const int tezina = prefs.getInt(state::keys::tezina);
    if (tezina >= 1 && tezina <= 3) nivo = prefs.getInt(state::keys::nivoKey(tezina));

    SpawnCounts counts = spawnCounts(nivo);
    if (counts.total() == 0) {
        // The quiz plays such a level as level 1; the row follows it, so that
        // every right answer still has a zombie to hit.
        eng::logLine("SkriptaZaZombije: level " + std::to_string(nivo) + " is outside 1..30, spawning level 1");
        nivo = kPodrazumevaniNivo;
    }
    // Remembered after the fallback, so NoviTalas never asks for a level without zombies.
    nivo_ = nivo;
    spawnRow(nivo);
}

void SkriptaZaZombije::NoviTalas() { spawnRow(nivo_); }

// Clearing inflicting makes a zombie's next arrival in range count as a new attack with a fresh
// timer, and clearing jedanprolaz drops the defeat message still pending. Fallen zombies are left
// alone.
void SkriptaZaZombije::odbaciZive(float dx) {
    for (eng::GameObject* z : zombiji) {
        umnikprati* u = z ? z->getBehaviour<umnikprati>() : nullptr;
        if (!u || !u->ziv) continue;
        z->translate({dx, 0, 0});
        u->inflicting = false;
        u->jedanprolaz = false;
    }
}

// The array gets its full size before any zombie is made, since InstancirajZombija refuses an
// index outside it.
void SkriptaZaZombije::spawnRow(int nivo) {
    const SpawnCounts counts = spawnCounts(nivo);
    zombiji.assign(static_cast<std::size_t>(counts.total()), nullptr);
    ownsRow_ = true;

    eng::Random& rng = engine().random();
    const int O = counts.ordinary;
    const int T = counts.twoHit;
    const int H = counts.threeHit;
    auto x = [&](int i) { return pozicija + razlikapozicija * static_cast<float>(i); };
    // The upper bound of range is exclusive, so this draws kinds 1 to 3, and the next two loops 6
    // or 7 and 4 or 5. Level 12 has counts 9, 1 and 1: indexes 0 to 8 are ordinary, 9 takes two
    // hits and 10 takes three.
    for (int i = 0; i < O; ++i) InstancirajZombija(rng.range(1, 4), x(i), i);
    for (int i = O; i < O + T; ++i) InstancirajZombija(rng.range(6, 8), x(i), i);
    for (int i = O + T; i < O + T + H; ++i) InstancirajZombija(rng.range(4, 6), x(i), i);
}

eng::GameObject* SkriptaZaZombije::templateFor(int tipzombija) const {
    switch (tipzombija) {
        case 1: return Zombie1;
        case 2: return Zombie2;
        case 3: return Zombie3;
        case 4: return ZombieA;
        case 5: return ZombieB;
        case 6: return ZombieC;
        case 7: return ZombieD;
        default: return nullptr;
    }
}

// A kind without a template is logged and its slot stays null, so the later zombies keep their own
// indexes and places.
void SkriptaZaZombije::InstancirajZombija(int tipzombija, float promenljiva, int rednibroj) {
    eng::GameObject* tmpl = templateFor(tipzombija);
    if (!tmpl) {
        eng::logLine("SkriptaZaZombije: no zombie template of kind " + std::to_string(tipzombija));
        return;
    }
    if (rednibroj < 0 || rednibroj >= static_cast<int>(zombiji.size())) {
        eng::logLine("SkriptaZaZombije: row index " + std::to_string(rednibroj) + " is outside the row");
        return;
    }
    eng::GameObject& copy = engine().instantiate(*tmpl);
    zombiji[static_cast<std::size_t>(rednibroj)] = &copy;
    // Only x is replaced; height and depth stay as the copy has them.
    eng::Vec3 p = copy.position();
    p.x = promenljiva;
    copy.setPosition(p);
    copy.setParent(TatkoNaZombiji);
}

}  // namespace battle
