#include "battle/anim.hpp"

#include "battle/kolizija.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "state/play_settings.hpp"
#include "screen_kit/objects.hpp"

namespace battle {

namespace {
using screen_kit::show;
void showWithRenderer(eng::GameObject* o) {
    if (!o) return;
    o->setActive(true);
    if (eng::SpriteRenderer* r = o->renderer()) r->enabled = true;
}
using screen_kit::shown;
}  // namespace

void Anim::describe(eng::FieldVisitor& v) {
    v.field("Geek", Geek);
    v.field("Gtrougao", Gtrougao);
    v.field("Glenjir", Glenjir);
    v.field("Gsestar", Gsestar);
    v.field("GOlovka", GOlovka);
    v.field("lenjir", lenjir);
    v.field("trougao", trougao);
    v.field("sestar", sestar);
    v.field("olovka", olovka);
    v.field("lenjirR", lenjirR);
    v.field("trougaoR", trougaoR);
    v.field("sestarR", sestarR);
    v.field("olovkaR", olovkaR);
    v.field("lenjirRR", lenjirRR);
    v.field("trougaoRR", trougaoRR);
    v.field("sestarRR", sestarRR);
    v.field("olovkaRR", olovkaRR);
    v.field("Luk2", Luk2);
    v.field("Luk1", Luk1);
    v.field("netacnobool", netacnobool);
    v.field("netacnotextura", netacnotextura);
    v.field("netacnotextura2", netacnotextura2);
    v.field("netacnozvuk", netacnozvuk);
    v.field("HolderZaPauzu", HolderZaPauzu);
    v.field("HolderWon", HolderWon);
    v.field("HolderLost", HolderLost);
    v.field("HolderQuit", HolderQuit);
    v.field("rand", rand);
    v.field("rr", rr);
}

// The rows must stay in the order of the weapon constants 0..3 and the columns in copy order 0..2:
// weapon 1, copy 2 gives lenjirRR. The result is null for an index outside the table and for a
// reference that is not set.
eng::GameObject* Anim::flyingObject(int weapon, int copy) const {
    const std::array<std::array<eng::GameObject*, 3>, 4> table{{
        {sestar, sestarR, sestarRR},
        {lenjir, lenjirR, lenjirRR},
        {trougao, trougaoR, trougaoRR},
        {olovka, olovkaR, olovkaRR},
    }};
    if (weapon < 0 || weapon > 3 || copy < 0 || copy > 2) return nullptr;
    return table[static_cast<std::size_t>(weapon)][static_cast<std::size_t>(copy)];
}

eng::GameObject* Anim::handObject(int weapon) const {
    switch (weapon) {
        case kSestar: return Gsestar;
        case kLenjir: return Glenjir;
        case kTrougao: return Gtrougao;
        case kOlovka: return GOlovka;
        default: return nullptr;
    }
}

// Without a hero or an animation the length is 0, so the waits in Pucaj shrink to nothing and the
// next tool is still prepared.
float Anim::heroClip(std::string_view clip) const {
    return Geek && Geek->animation() ? Geek->animation()->clipLength(clip) : 0.0f;
}

void Anim::playHero(std::string_view clip) {
    if (Geek && Geek->animation()) Geek->animation()->play(clip);
}

void Anim::start() { Pripremi(); }

// Only shows the new tool and does not hide the one held before, so Pucaj hides that first.
void Anim::Pripremi() {
    eng::Random& rng = engine().random();
    // Two preparations in a row never keep the same copy, so a tool still in
    // flight is not pulled back by the next throw of its kind.
    const int a = rng.range(0, 3);
    // A draw equal to the old copy moves on by one, wrapping at 3: with rr at 2, a draw of 2 gives
    // 0, while a draw of 1 is kept.
    rr = a != rr ? a : (rr + 1) % 3;
    rand = rng.range(0, 4);
    if (rand == kOlovka) {
        show(Luk1, true);
        playHero("L1");
        showWithRenderer(GOlovka);
    } else {
        show(Luk1, false);
        showWithRenderer(handObject(rand));
    }
}

void Anim::KlikT() { startSequence(PucajT()); }

void Anim::KlikN() { startSequence(Netacno()); }

// Launches one flying copy from the start of its path; naoruzan decides whether it can hit.
void Anim::baci(int weapon, int copy, bool naoruzan) {
    eng::GameObject* x = flyingObject(weapon, copy);
    if (!x) {
        eng::logLine("Anim: no flying object for weapon " + std::to_string(weapon) + " copy " + std::to_string(copy));
        return;
    }
    showWithRenderer(x);
    if (eng::Animation* a = x->animation()) {
        a->play(kLet[static_cast<std::size_t>(weapon)]);
        // Put the tool at the start of its path now, before anything sees it
        // where its previous flight ended.
        if (const eng::AnimationState* s = a->state(kLet[static_cast<std::size_t>(weapon)])) a->sample(*x, *s);
    }
    // The collider and tacno are set on every launch because the copies are reused, and an earlier
    // throw may have left them the other way.
    if (eng::BoxCollider* c = x->collider()) c->enabled = naoruzan;
    if (Kolizija* k = x->getBehaviour<Kolizija>()) k->tacno = naoruzan;
}

eng::Sequence Anim::PucajT() { return Pucaj(true); }

eng::Sequence Anim::PucajN() { return Pucaj(false); }

// A hand-thrown tool leaves at once, and its hand object is hidden when T1 ends. The pencil leaves
// after 0.3 s of drawing, and L2 begins 0.5 s later, so the next tool comes 0.8 s plus the length
// of L2 after the start.
eng::Sequence Anim::Pucaj(bool naoruzan) {
    // The shot is decided when it starts; a preparation meanwhile does not change it.
    const int weapon = rand;
    const int copy = rr;
    if (weapon != kOlovka) {
        baci(weapon, copy, naoruzan);
        playHero("T1");
        co_await eng::waitSeconds(heroClip("T1"));
        show(handObject(weapon), false);
        Pripremi();
        co_return;
    }
    show(Luk1, false);
    show(Luk2, true);
    playHero("L3");
    co_await eng::waitSeconds(kZatezanje);
    baci(kOlovka, copy, naoruzan);
    show(Luk2, false);
    // The bow goes back to its resting object here; Pripremi later hides it if the next tool is
    // not the pencil.
    show(Luk1, true);
    show(GOlovka, false);
    co_await eng::waitSeconds(kPosleStrele);
    playHero("L2");
    co_await eng::waitSeconds(heroClip("L2"));
    Pripremi();
}

// The flag alone controls the frame, so the frame appears even when there is no sound to play.
eng::Sequence Anim::Netacno() {
    netacnobool = true;
    if (netacnozvuk && netacnozvuk->audio()) netacnozvuk->audio()->play();
    co_await eng::waitSeconds(kNetacno);
    netacnobool = false;
}

// Throws start at 2, 4, 6, 8 and 10 s: the compass three times, then the ruler, then the set
// square. It bypasses baci, so the colliders and tacno keep whatever values they have.
eng::Sequence Anim::Pusti() {
    auto fly = [](eng::GameObject* o, std::string_view clip) {
        show(o, true);
        if (o && o->animation()) o->animation()->play(clip);
    };
    co_await eng::waitSeconds(2.0);
    show(Glenjir, false);
    show(Gsestar, false);
    show(Gtrougao, false);
    show(Gsestar, true);
    fly(sestar, "letsestar");
    playHero("T1");
    co_await eng::waitSeconds(0.4);
    show(Gsestar, false);
    co_await eng::waitSeconds(1.6);
    for (int i = 0; i < 2; ++i) {
        show(sestar, false);
        show(Gsestar, true);
        fly(sestar, "letsestar");
        playHero("T1");
        co_await eng::waitSeconds(0.4);
        show(Gsestar, false);
        if (i == 1) show(Glenjir, true);
        co_await eng::waitSeconds(1.6);
    }
    show(sestar, false);
    fly(lenjir, "letlenjir");
    playHero("T1");
    co_await eng::waitSeconds(0.4);
    show(Glenjir, false);
    show(Gtrougao, true);
    co_await eng::waitSeconds(1.6);
    show(sestar, false);
    fly(trougao, "letresto");
    playHero("T1");
}

// The bands are held back while the pause, won, quit or lost holder is showing, even if the flag
// is still set.
void Anim::onOverlay(eng::Overlay& overlay) {
    if (!netacnobool || state::lessMotion(engine().prefs())) return;
    if (shown(HolderZaPauzu) || shown(HolderWon) || shown(HolderQuit) || shown(HolderLost)) return;
    const float W = static_cast<float>(engine().screenWidth());
    const float H = static_cast<float>(engine().screenHeight());
    overlay.drawTexture(0, 0, W, kVisinaTrake * H, netacnotextura);
    // Negative sizes reach back from the far corner. On a 1000 by 500 screen this band covers y
    // from 400 to 500, and the right-hand one below covers x from 900 to 1000.
    overlay.drawTexture(W, H, -W, -kVisinaTrake * H, netacnotextura);
    overlay.drawTexture(0, 0, kSirinaTrake * W, H, netacnotextura2);
    overlay.drawTexture(W, H, -kSirinaTrake * W, -H, netacnotextura2);
}

}  // namespace battle
