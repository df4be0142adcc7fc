// The hero: the figure with its clips, the tools in hand, the two bow poses,
// the twelve flying tools with their flight clips, and the miss sound.

#include <array>
#include <string>

#include "battle/anim.hpp"
#include "battle/placements.hpp"
#include "battle/battle_scene.hpp"
#include "battle/clips.hpp"
#include "battle/kolizija.hpp"
#include "battle/scene_behaviours.hpp"
#include "battle/sound_source.hpp"
#include "layout/layout_adjusters.hpp"

namespace scenes::battle {

namespace {
using eng::Vec3;
using eng::WrapMode;

eng::GameObject& sprite(eng::Scene& sc, const std::string& name, eng::GameObject* parent, Vec3 local,
                        const std::string& texture, eng::Vec2 size, bool active) {
    eng::GameObject& o = sc.create(name, parent);
    o.setLocalPosition(local);
    eng::SpriteRenderer& r = o.addRenderer();
    r.texture = texture;
    r.size = size;
    o.setActive(active);
    return o;
}

// A flight from the hand to past the end of the field. `arc` lifts the middle
// of the path; `spin` flips the tool's width as it turns.
eng::AnimationClip flight(const std::string& name, float length, float arc, bool spin) {
    const Vec3 a = placements::kPocetakLeta;
    const Vec3 b{placements::kKrajLeta, a.y - 0.1f, a.z};
    std::vector<eng::Keyframe<Vec3>> pos;
    constexpr int kKeys = 6;
    for (int i = 0; i <= kKeys; ++i) {
        const float f = static_cast<float>(i) / kKeys;
        Vec3 p = eng::lerp(a, b, f);
        p.y += arc * 4 * f * (1 - f);
        pos.push_back({f * length, p});
    }
    std::vector<eng::Keyframe<Vec3>> scale;
    if (spin) {
        constexpr float kHalfTurn = 0.075f;
        const int steps = static_cast<int>(length / kHalfTurn);
        for (int i = 0; i <= steps; ++i)
            scale.push_back({static_cast<float>(i) * kHalfTurn, {i % 2 == 0 ? 1.0f : -1.0f, 1, 1}});
    }
    return makeClip(name, length, WrapMode::Once, std::move(pos), std::move(scale));
}

struct ToolArt {
    const char* name;
    const char* texture;
    eng::Vec2 size;
    const char* clip;
    float length;
    float arc;
    bool spin;
};
// By weapon: compass, ruler, set square, pencil.
constexpr std::array<ToolArt, 4> kAlati{{
    {"sestar", "tool_compass", {0.7f, 0.9f}, "letsestar", placements::kLetSestar, 0.45f, true},
    {"lenjir", "tool_ruler", {1.2f, 0.3f}, "letlenjir", placements::kLetLenjir, 0.1f, false},
    {"trougao", "tool_setsquare", {0.8f, 0.8f}, "letresto", placements::kLetTrougao, 0.35f, true},
    {"olovka", "tool_pencil", {1.1f, 0.22f}, "leti", placements::kLetOlovka, 0.0f, false},
}};
constexpr std::array<const char*, 3> kKopija = {"", "R", "RR"};
}  // namespace

void buildHero(BattleScene& s) {
    using namespace placements;
    eng::Scene& sc = s.scene;
    eng::GameObject& klik = sc.create("Klik");
    s.Klik = &klik;
    auto& hero = klik.addBehaviour<::battle::Anim>();

    // Rezolucije moves Gee, Geek and the three flying tools' holders before
    // the first frame; they start where the widest band puts them. Geek's
    // clips move it about the spot of this screen's band, so a throw never
    // pulls the hero back to another band's spot.
    const ::layout::Rezolucije::Polozaji wide = ::layout::Rezolucije::zaOdnos(16.0f / 9.0f);
    const ::layout::Rezolucije::Polozaji band = ::layout::Rezolucije::zaOdnos(s.aspect());

    // Where the zombies measure their distance to the hero.
    s.Gee = &sc.create("Gee", &klik);
    s.Gee->setLocalPosition(wide.Gee);

    eng::GameObject& geek = sc.create("Geek", &klik);
    geek.setLocalPosition(wide.Geek);
    s.Geek = &geek;
    eng::GameObject& figure = sprite(sc, "Figura", &geek, kFigura, "hero", kVelicinaHeroja, true);
    eng::Animation& ga = geek.addAnimation();
    const Vec3 o = band.Geek, one{1, 1, 1};
    ga.addClip(makeClip("T1", kT1, WrapMode::Once, {{0, o}, {0.12f, o + Vec3{0.25f, 0.05f, 0}}, {kT1, o}},
                        {{0, one}, {0.12f, {1.05f, 0.96f, 1}}, {kT1, one}}));
    ga.addClip(makeClip("L1", kL1, WrapMode::Once, {{0, o + Vec3{0, -0.05f, 0}}, {kL1, o}}));
    ga.addClip(makeClip("L3", kL3, WrapMode::Once, {{0, o}, {kL3, o + Vec3{-0.12f, 0, 0}}}));
    ga.addClip(makeClip("L2", kL2, WrapMode::Once,
                        {{0, o + Vec3{-0.12f, 0, 0}}, {0.1f, o + Vec3{0.1f, 0, 0}}, {kL2, o}}));
    hero.Geek = &geek;

    hero.Gsestar = &sprite(sc, "Gsestar", &figure, kRuka, "tool_compass", kAlati[0].size, false);
    hero.Glenjir = &sprite(sc, "Glenjir", &figure, kRuka, "tool_ruler", kAlati[1].size, false);
    hero.Gtrougao = &sprite(sc, "Gtrougao", &figure, kRuka, "tool_setsquare", kAlati[2].size, false);
    hero.Luk1 = &sprite(sc, "Luk1", &figure, kRuka + Vec3{0.1f, 0, 0.02f}, "hero_bow_relaxed", {0.6f, 1.6f}, false);
    hero.Luk2 = &sprite(sc, "Luk2", &figure, kRuka + Vec3{0.0f, 0, 0.02f}, "hero_bow_drawn", {0.7f, 1.6f}, false);
    hero.GOlovka =
        &sprite(sc, "GOlovka", &figure, kRuka + Vec3{0.1f, 0, -0.02f}, "tool_pencil", kAlati[3].size, false);

    // The flying tools by copy: leteci holds the first copy of each tool,
    // leteciR the second, leteciRR the third.
    for (std::size_t c = 0; c < kKopija.size(); ++c) {
        eng::GameObject& holder = sc.create(std::string("leteci") + kKopija[c], &klik);
        holder.setLocalPosition(wide.leteci);
        s.leteci[c] = &holder;
        for (std::size_t w = 0; w < kAlati.size(); ++w) {
            const ToolArt& t = kAlati[w];
            eng::GameObject& f =
                sprite(sc, std::string(t.name) + kKopija[c], &holder, kPocetakLeta, t.texture, t.size, false);
            f.body = true;
            f.addCollider().size = kKolajderAlata;
            f.addAnimation().addClip(flight(t.clip, t.length, t.arc, t.spin));
            f.addBehaviour<::battle::Kolizija>();
            f.addBehaviour<FlightSound>().let = t.clip;
            s.flyingTools[w * 3 + c] = &f;
        }
    }
    auto tool = [&](int w, int c) { return s.flyingTools[static_cast<std::size_t>(w * 3 + c)]; };
    hero.sestar = tool(0, 0), hero.sestarR = tool(0, 1), hero.sestarRR = tool(0, 2);
    hero.lenjir = tool(1, 0), hero.lenjirR = tool(1, 1), hero.lenjirRR = tool(1, 2);
    hero.trougao = tool(2, 0), hero.trougaoR = tool(2, 1), hero.trougaoRR = tool(2, 2);
    hero.olovka = tool(3, 0), hero.olovkaR = tool(3, 1), hero.olovkaRR = tool(3, 2);
    eng::GameObject& miss = sc.create("netacnozvuk", &klik);
    addSound(miss, "miss");
    hero.netacnozvuk = &miss;
    s.netacnozvuk = &miss;

    hero.netacnotextura = "wrong_band_h";
    hero.netacnotextura2 = "wrong_band_v";
}

void wireHero(BattleScene& s) {
    auto& hero = *s.Klik->getBehaviour<::battle::Anim>();
    hero.HolderZaPauzu = s.HolderPauza;
    hero.HolderWon = s.HolderYouWon;
    hero.HolderLost = s.YouLost;
    hero.HolderQuit = s.HolderQuit;
    for (eng::GameObject* f : s.flyingTools) f->getBehaviour<::battle::Kolizija>()->TatkoZaZombije = s.TatkoNaZombiji;
}

}  // namespace scenes::battle
