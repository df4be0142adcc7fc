// The zombie row: the parent that carries the living zombies, the seven
// templates with their hit effect (kept under an inactive holder so they do
// not run; their copies are active), the spawner, and the hit sound.

#include <array>
#include <string>

#include "battle/placements.hpp"
#include "battle/battle_scene.hpp"
#include "battle/bum.hpp"
#include "battle/clips.hpp"
#include "battle/scene_behaviours.hpp"
#include "battle/skripta_za_zombije.hpp"
#include "battle/sound_source.hpp"
#include "battle/umnikprati.hpp"
#include "layout/layout_adjusters.hpp"

namespace scenes::battle {

namespace {
using eng::Vec3;
using eng::WrapMode;

struct ZombieArt {
    const char* name;
    const char* texture;
    eng::Vec2 size;
    int health;  // 4 per hit it takes
};
// Kinds 1..7 in the spawner's order: 1, 2, 3 ordinary, A and B three hits, C and D two hits.
constexpr std::array<ZombieArt, 7> kZombiji{{
    {"Zombie1", "zombie1", {1.6f, 2.4f}, 4},
    {"Zombie2", "zombie2", {1.6f, 2.4f}, 4},
    {"Zombie3", "zombie3", {1.6f, 2.4f}, 4},
    {"ZombieA", "zombie_a", {1.9f, 2.7f}, 12},
    {"ZombieB", "zombie_b", {1.9f, 2.7f}, 12},
    {"ZombieC", "zombie_c", {1.75f, 2.55f}, 8},
    {"ZombieD", "zombie_d", {1.75f, 2.55f}, 8},
}};

// The visible model: walks with a bob, lunges when attacking, falls to the left.
eng::GameObject& model(eng::Scene& sc, eng::GameObject& root, const ZombieArt& art) {
    using namespace placements;
    eng::GameObject& m = sc.create("model", &root);
    const Vec3 base{0, kTlo - kZombiY + art.size.y / 2, -0.01f};
    m.setLocalPosition(base);
    eng::SpriteRenderer& r = m.addRenderer();
    r.texture = art.texture;
    r.size = art.size;
    eng::Animation& a = m.addAnimation();
    const Vec3 bob{0, 0.07f, 0};
    a.addClip(makeClip("walk", kHod, WrapMode::Loop,
                       {{0, base}, {kHod / 4, base + bob}, {kHod / 2, base}, {3 * kHod / 4, base + bob}, {kHod, base}}));
    a.addClip(makeClip("attack", kNapad, WrapMode::Loop,
                       {{0, base}, {kNapad / 2, base + Vec3{-0.3f, 0.05f, 0}}, {kNapad, base}}));
    // Lying on the ground, to the left of where it stood.
    const Vec3 down{-0.5f, kTlo - kZombiY + art.size.y * 0.15f, base.z};
    a.addClip(makeClip("deadlevo", kPad, WrapMode::Once, {{0, base}, {kPad, down}},
                       {{0, {1, 1, 1}}, {kPad, {1.2f, 0.3f, 1}}}));
    a.setDefaultClip("deadlevo");
    return m;
}
}  // namespace

void buildZombies(BattleScene& s) {
    using namespace placements;
    eng::Scene& sc = s.scene;
    s.TatkoNaZombiji = &sc.create("TatkoNaZombiji");

    eng::GameObject& holder = sc.create("SabloniZombija");
    holder.setActive(false);

    eng::GameObject& effect = sc.create("partikli", &holder);
    eng::SpriteRenderer& er = effect.addRenderer();
    er.texture = "hit_burst";
    er.size = {1.2f, 1.2f};
    eng::Animation& ea = effect.addAnimation();
    ea.addClip(makeClip("prasak", kPrasak, WrapMode::Once, {}, {{0, {0.4f, 0.4f, 1}}, {kPrasak, {1.3f, 1.3f, 1}}}));
    ea.setDefaultClip("prasak");
    ea.playAutomatically = true;
    effect.addBehaviour<ExpiringEffect>();

    eng::GameObject& spawner = sc.create("SkriptaZaZombije");
    s.SkriptaZaZombije = &spawner;
    auto& sz = spawner.addBehaviour<::battle::SkriptaZaZombije>();
    sz.TatkoNaZombiji = s.TatkoNaZombiji;
    // The same walk in every band: the row starts as far from Gee as at 16:9.
    sz.pozicija = kPozicija + (::layout::Rezolucije::zaOdnos(s.aspect()).Gee.x - kGee169);
    sz.razlikapozicija = kRazlikaPozicija;
    const std::array<eng::GameObject**, 7> slots{&sz.Zombie1, &sz.Zombie2, &sz.Zombie3, &sz.ZombieA,
                                                 &sz.ZombieB, &sz.ZombieC, &sz.ZombieD};

    for (std::size_t i = 0; i < kZombiji.size(); ++i) {
        const ZombieArt& art = kZombiji[i];
        eng::GameObject& z = sc.create(art.name, &holder);
        z.setLocalPosition({kPozicija, kZombiY, kZBojiste});
        model(sc, z, art);
        eng::GameObject& target = sc.create("proba", &z);
        target.addCollider() = {true, {0, kMetaY, 0}, kMeta};
        eng::BoxCollider& legs = z.addCollider();
        legs.center = {0, kNogeY, 0};
        legs.size = kNoge;
        auto& u = z.addBehaviour<::battle::umnikprati>();
        u.walkspeed = 3;
        u.attackspeed = 2;
        u.range = kDomet;
        u.health = art.health;
        u.partikli = &effect;
        *slots[i] = &z;
    }

    eng::GameObject& hit = sc.create("udarac");
    addSound(hit, "hit");
    s.udarac = &hit;
    eng::GameObject& bum = sc.create("Bum", &hit);
    bum.addBehaviour<::battle::Bum>().udarac = &hit;
    bum.setActive(false);
}

void wireZombies(BattleScene&) {}

}  // namespace scenes::battle
