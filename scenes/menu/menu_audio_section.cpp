// The menu's music tracks and click, and the settings screen's music and
// sound-effects buttons that the menu audio handles.

#include <string>
#include <string_view>

#include "audio/skripta_za_zvuke.hpp"
#include "eng/object.hpp"
#include "menu/menu_sections.hpp"
#include "menu/menu_sounds.hpp"

namespace scenes::menu {

namespace {
eng::GameObject& source(MenuScene& s, const char* name, eng::GameObject& parent, std::string_view clip,
                        float seconds, bool loop) {
    eng::GameObject& o = s.scene.create(name, &parent);
    eng::AudioSource& a = o.addAudio();
    a.clip = std::string(clip);
    a.clipLength = seconds;
    a.loop = loop;
    return o;
}
}  // namespace

void buildMenuAudio(MenuScene& s) {
    eng::GameObject& root = s.scene.create("SkriptaZaZvuke");
    s.menuAudio = &root;
    auto& z = root.addBehaviour<audio::SkriptaZaZvuke>();
    z.pozadinska1 = &source(s, "pozadinska1", root, sounds::kMusic1, sounds::kMusic1Seconds, true);
    z.pozadinska2 = &source(s, "pozadinska2", root, sounds::kMusic2, sounds::kMusic2Seconds, true);
    z.zvukzaklik = &source(s, "zvukzaklik", root, sounds::kClick, sounds::kClickSeconds, false);
}

void wireMenuAudio(MenuScene& s) {
    auto* z = s.menuAudio->getBehaviour<audio::SkriptaZaZvuke>();
    // The level buttons are left out: a level tap leaves the scene in the
    // same frame, before the click could sound.
    z->Dugmici = s.clickButtons;
    z->DugmeMuzika = s.DugmeMusic;
    z->DugmeZvuk = s.DugmeSoundEff;
    z->IksicSoundEffects = s.IksicSoundEffects;
    z->IksicMusic = s.IksicMusic;
    z->TekstMuzika = s.Tekstovi[14];
}

}  // namespace scenes::menu
