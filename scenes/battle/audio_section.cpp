// The battle audio on "SkriptaZvuciGlavna" with every source it switches, and
// its music and sound-effects switches with their crosses and labels, which
// sit on the pause dialog.

#include <array>
#include <string>

#include "audio/skripta_za_zvuke_glavna.hpp"
#include "battle/battle_layout.hpp"
#include "battle/battle_scene.hpp"
#include "battle/scene_behaviours.hpp"

namespace scenes::battle {

namespace {
eng::GameObject& source(eng::Scene& sc, eng::GameObject& parent, const std::string& name, const char* clip,
                        float length, bool loop = false) {
    eng::GameObject& o = sc.create(name, &parent);
    eng::AudioSource& a = o.addAudio();
    a.clip = clip;
    a.clipLength = length;
    a.loop = loop;
    return o;
}

eng::GameObject& button(eng::Scene& sc, eng::GameObject& parent, const char* name, const char* texture,
                        eng::Vec3 world) {
    eng::GameObject& b = sc.create(name, &parent);
    b.setPosition(world);
    eng::SpriteRenderer& r = b.addRenderer();
    r.texture = texture;
    r.size = {1.3f, 1.3f};
    b.addCollider().size = {1.3f, 1.3f, 0.2f};
    return b;
}

eng::GameObject& cross(eng::Scene& sc, eng::GameObject& over, const char* name) {
    eng::GameObject& x = sc.create(name, &over);
    x.setLocalPosition({0, 0, -0.05f});
    eng::SpriteRenderer& r = x.addRenderer();
    r.texture = "icon_cross";
    r.size = {1.3f, 1.3f};
    return x;
}

eng::GameObject& label(eng::Scene& sc, eng::GameObject& parent, const char* name, const char* text, eng::Vec3 world) {
    eng::GameObject& t = sc.create(name, &parent);
    t.setPosition(world);
    eng::TextMesh& m = t.addText();
    m.text = text;
    m.characterSize = 0.4f;
    return t;
}

// On the pause dialog, below its title and buttons.
constexpr float kSwitchY = -1.4f;
constexpr float kSwitchX = 2.0f;
constexpr float kZ = layout::kZEkran - 0.3f;
}  // namespace

void buildAudio(BattleScene& s) {
    using namespace layout;
    eng::Scene& sc = s.scene;
    eng::GameObject& root = sc.create("SkriptaZvuciGlavna");
    s.SkriptaZvuciGlavna = &root;
    auto& z = root.addBehaviour<audio::SkriptaZaZvukeGlavna>();

    z.pozadinska1 = &source(sc, root, "pozadinska1", "music1", zvuk::music, true);
    z.pozadinska2 = &source(sc, root, "pozadinska2", "music2", zvuk::music, true);
    z.zvukzaklik = &source(sc, root, "zvukzaklik", "click", zvuk::click);
    z.zvukzaOlovku1 = &source(sc, root, "zvukzaOlovku1", "throw_pencil", zvuk::throw_pencil);
    z.zvukzaOlovku2 = &source(sc, root, "zvukzaOlovku2", "throw_pencil", zvuk::throw_pencil);
    z.zvukzaOlovku3 = &source(sc, root, "zvukzaOlovku3", "throw_pencil", zvuk::throw_pencil);
    const std::array<eng::GameObject**, 9> tools{
        &z.zvukzaSestarILenjire1, &z.zvukzaSestarILenjire2, &z.zvukzaSestarILenjire3,
        &z.zvukzaSestarILenjire4, &z.zvukzaSestarILenjire5, &z.zvukzaSestarILenjire6,
        &z.zvukzaSestarILenjire7, &z.zvukzaSestarILenjire8, &z.zvukzaSestarILenjire9};
    for (std::size_t i = 0; i < tools.size(); ++i)
        *tools[i] = &source(sc, root, "zvukzaSestarILenjire" + std::to_string(i + 1), "throw_tool", zvuk::throw_tool);
    const std::array<eng::GameObject**, 3> stars{&z.zvukzaZvezdicu1, &z.zvukzaZvezdicu2, &z.zvukzaZvezdicu3};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        *stars[i] = &source(sc, root, "ZvukZaZvezdicu" + n, ("star" + n).c_str(), zvuk::star);
        s.ZvukZaZvezdicu[i] = *stars[i];
    }

    // The switches on the pause dialog.
    eng::GameObject& dialog = *s.HolderPauza;
    eng::GameObject& music = button(sc, dialog, "DugmeMusic", "icon_music", {-kSwitchX, kSwitchY, kZ});
    eng::GameObject& effects = button(sc, dialog, "DugmeSoundEffects", "icon_sound", {kSwitchX, kSwitchY, kZ});
    z.DugmeMuzika = s.DugmeMusic = &music;
    z.DugmeZvuk = s.DugmeSoundEffects = &effects;
    z.IksicMusic = &cross(sc, music, "IksicMusic");
    z.IksicSoundEffects = &cross(sc, effects, "IksicSoundEffects");
    z.IksicMusic->setActive(false);
    z.IksicSoundEffects->setActive(false);
    s.Tekstovi[2] = &label(sc, dialog, "Tekstovi3", "Music 1", {-kSwitchX, kSwitchY - 1.0f, kZ});
    s.Tekstovi[1] = &label(sc, dialog, "Tekstovi2", "Sound effects", {kSwitchX, kSwitchY - 1.0f, kZ});
    z.TekstMuzika = s.Tekstovi[2];
    s.Dugmici.push_back(&music);
    s.Dugmici.push_back(&effects);
}

void wireAudio(BattleScene& s) {
    auto& z = *s.SkriptaZvuciGlavna->getBehaviour<audio::SkriptaZaZvukeGlavna>();
    z.zvukzaudarac = s.udarac;
    z.zvukzapromasaj = s.netacnozvuk;
    z.Dugmici = s.Dugmici;
    // Each flying tool starts its own throw sound: pencils the pencil sounds,
    // compasses, rulers and set squares the nine others, in the hero's order.
    const std::array<eng::GameObject*, 3> pencils{z.zvukzaOlovku1, z.zvukzaOlovku2, z.zvukzaOlovku3};
    const std::array<eng::GameObject*, 9> others{z.zvukzaSestarILenjire1, z.zvukzaSestarILenjire2,
                                                 z.zvukzaSestarILenjire3, z.zvukzaSestarILenjire4,
                                                 z.zvukzaSestarILenjire5, z.zvukzaSestarILenjire6,
                                                 z.zvukzaSestarILenjire7, z.zvukzaSestarILenjire8,
                                                 z.zvukzaSestarILenjire9};
    for (std::size_t i = 0; i < 9; ++i) s.flyingTools[i]->getBehaviour<FlightSound>()->zvuk = others[i];
    for (std::size_t i = 0; i < 3; ++i) s.flyingTools[9 + i]->getBehaviour<FlightSound>()->zvuk = pencils[i];
}

}  // namespace scenes::battle
