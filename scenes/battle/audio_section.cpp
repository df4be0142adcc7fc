// The battle audio on "SkriptaZvuciGlavna" with every source it switches, and
// its music and sound-effects switches with their crosses and labels, which
// sit on the pause dialog in the row the dialog leaves for them.

#include <array>
#include <string>

#include "audio/skripta_za_zvuke_glavna.hpp"
#include "battle/placements.hpp"
#include "battle/battle_scene.hpp"
#include "battle/scene_behaviours.hpp"
#include "battle/sound_source.hpp"
#include "battle/ui_pieces.hpp"

namespace scenes::battle {

namespace {
eng::GameObject& source(eng::Scene& sc, eng::GameObject& parent, const std::string& name, const char* clip,
                        bool loop = false) {
    eng::GameObject& o = sc.create(name, &parent);
    addSound(o, clip, loop);
    return o;
}

// On the pause dialog, local to it: the switches in their row, each cross in
// front of its switch, each label on the outer side of its switch.
constexpr float kSwitchX = 1.6f;
constexpr eng::Vec2 kSwitch{1.0f, 1.0f};
constexpr float kLabelGap = 0.65f;
constexpr float kLabelSize = 0.32f;  // 12.5 CSS px on a phone held sideways
constexpr float kFront = -0.1f;
}  // namespace

void buildAudio(BattleScene& s) {
    using namespace placements;
    eng::Scene& sc = s.scene;
    eng::GameObject& root = sc.create("SkriptaZvuciGlavna");
    s.SkriptaZvuciGlavna = &root;
    auto& z = root.addBehaviour<audio::SkriptaZaZvukeGlavna>();

    z.pozadinska1 = &source(sc, root, "pozadinska1", "music1", true);
    z.pozadinska2 = &source(sc, root, "pozadinska2", "music2", true);
    z.zvukzaklik = &source(sc, root, "zvukzaklik", "click");
    z.zvukzaOlovku1 = &source(sc, root, "zvukzaOlovku1", "throw_pencil");
    z.zvukzaOlovku2 = &source(sc, root, "zvukzaOlovku2", "throw_pencil");
    z.zvukzaOlovku3 = &source(sc, root, "zvukzaOlovku3", "throw_pencil");
    const std::array<eng::GameObject**, 9> tools{
        &z.zvukzaSestarILenjire1, &z.zvukzaSestarILenjire2, &z.zvukzaSestarILenjire3,
        &z.zvukzaSestarILenjire4, &z.zvukzaSestarILenjire5, &z.zvukzaSestarILenjire6,
        &z.zvukzaSestarILenjire7, &z.zvukzaSestarILenjire8, &z.zvukzaSestarILenjire9};
    for (std::size_t i = 0; i < tools.size(); ++i)
        *tools[i] = &source(sc, root, "zvukzaSestarILenjire" + std::to_string(i + 1), "throw_tool");
    s.weaponSounds = z.weaponSounds();

    // The switches on the pause dialog.
    eng::GameObject* dialog = s.HolderPauza;
    const float y = BattleScene::kPauseSwitchRowY;
    eng::GameObject& music = ui::button(sc, "DugmeMusic", dialog, {-kSwitchX, y, kFront}, "icon_music", kSwitch);
    eng::GameObject& effects = ui::button(sc, "DugmeSoundEffects", dialog, {kSwitchX, y, kFront}, "icon_sound", kSwitch);
    z.DugmeMuzika = s.DugmeMusic = &music;
    z.DugmeZvuk = s.DugmeSoundEffects = &effects;
    z.IksicMusic = &ui::picture(sc, "IksicMusic", &music, {0, 0, kFront}, "icon_cross", kSwitch);
    z.IksicSoundEffects = &ui::picture(sc, "IksicSoundEffects", &effects, {0, 0, kFront}, "icon_cross", kSwitch);
    z.IksicMusic->setActive(false);
    z.IksicSoundEffects->setActive(false);
    s.Tekstovi[2] = &ui::label(sc, ui::tekstovi(2), dialog, {-kSwitchX - kLabelGap, y, kFront}, "Music 1", kLabelSize);
    s.Tekstovi[2]->text()->anchor = eng::TextAnchor::Right;
    s.Tekstovi[1] =
        &ui::label(sc, ui::tekstovi(1), dialog, {kSwitchX + kLabelGap, y, kFront}, "Sound effects", kLabelSize);
    s.Tekstovi[1]->text()->anchor = eng::TextAnchor::Left;
    z.TekstMuzika = s.Tekstovi[2];
    s.battleButtons.push_back(&music);
    s.battleButtons.push_back(&effects);
}

void wireAudio(BattleScene& s) {
    auto& z = *s.SkriptaZvuciGlavna->getBehaviour<audio::SkriptaZaZvukeGlavna>();
    z.zvukzaudarac = s.udarac;
    z.zvukzapromasaj = s.netacnozvuk;
    z.zvukzaZvezdicu1 = s.ZvukZaZvezdicu[0];
    z.zvukzaZvezdicu2 = s.ZvukZaZvezdicu[1];
    z.zvukzaZvezdicu3 = s.ZvukZaZvezdicu[2];
    z.Dugmici = s.battleButtons;
    z.Dugmici.insert(z.Dugmici.end(), s.dialogButtons.begin(), s.dialogButtons.end());
    // Each flying tool starts its own throw sound: the compasses, rulers and set
    // squares the nine tool sounds, the pencils the three pencil sounds, in the
    // hero's order.
    for (std::size_t i = 0; i < 9; ++i) s.flyingTools[i]->getBehaviour<FlightSound>()->zvuk = s.weaponSounds[3 + i];
    for (std::size_t i = 0; i < 3; ++i) s.flyingTools[9 + i]->getBehaviour<FlightSound>()->zvuk = s.weaponSounds[i];
}

}  // namespace scenes::battle
