#include "audio/skripta_za_zvuke_glavna.hpp"

#include <string>

#include "audio/music_label.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "state/keys.hpp"
#include "screen_kit/objects.hpp"

namespace audio {

namespace {
eng::AudioSource* source(eng::GameObject* o) { return o ? o->audio() : nullptr; }
void setVolume(eng::GameObject* o, float v) {
    if (auto* s = source(o)) s->volume = v;
}
void play(eng::GameObject* o) {
    if (auto* s = source(o)) s->play();
}
void stop(eng::GameObject* o) {
    if (auto* s = source(o)) s->stop();
}
using screen_kit::show;
constexpr std::string_view kRecZaMuziku = "Music";
// The music label's suffix by music state.
constexpr std::string_view kSufiks[3] = {" ", " 1", " 2"};
}  // namespace

void SkriptaZaZvukeGlavna::describe(eng::FieldVisitor& v) {
    v.field("pozadinska1", pozadinska1);
    v.field("pozadinska2", pozadinska2);
    v.field("zvukzaklik", zvukzaklik);
    v.field("zvukzaOlovku1", zvukzaOlovku1);
    v.field("zvukzaOlovku2", zvukzaOlovku2);
    v.field("zvukzaOlovku3", zvukzaOlovku3);
    v.field("zvukzaSestarILenjire1", zvukzaSestarILenjire1);
    v.field("zvukzaSestarILenjire2", zvukzaSestarILenjire2);
    v.field("zvukzaSestarILenjire3", zvukzaSestarILenjire3);
    v.field("zvukzaSestarILenjire4", zvukzaSestarILenjire4);
    v.field("zvukzaSestarILenjire5", zvukzaSestarILenjire5);
    v.field("zvukzaSestarILenjire6", zvukzaSestarILenjire6);
    v.field("zvukzaSestarILenjire7", zvukzaSestarILenjire7);
    v.field("zvukzaSestarILenjire8", zvukzaSestarILenjire8);
    v.field("zvukzaSestarILenjire9", zvukzaSestarILenjire9);
    v.field("zvukzaudarac", zvukzaudarac);
    v.field("zvukzapromasaj", zvukzapromasaj);
    v.field("zvukzaZvezdicu1", zvukzaZvezdicu1);
    v.field("zvukzaZvezdicu2", zvukzaZvezdicu2);
    v.field("zvukzaZvezdicu3", zvukzaZvezdicu3);
    v.field("Dugmici", Dugmici);
    v.field("DugmeMuzika", DugmeMuzika);
    v.field("DugmeZvuk", DugmeZvuk);
    v.field("IksicSoundEffects", IksicSoundEffects);
    v.field("IksicMusic", IksicMusic);
    v.field("TekstMuzika", TekstMuzika);
    v.field("brojdugmica", brojdugmica);
    v.field("soundpausedindex", soundpausedindex);
}

// UnPauseWeaponSound is the one method that can be called by name here; another message needs its
// own row in the table.
bool SkriptaZaZvukeGlavna::receive(std::string_view name, const eng::MessageArg& arg) {
    static const eng::MessageEntry<SkriptaZaZvukeGlavna> kTable[] = {
        {"UnPauseWeaponSound", [](SkriptaZaZvukeGlavna& z, const eng::MessageArg&) { z.UnPauseWeaponSound(); }},
    };
    return eng::dispatchMessage(*this, kTable, name, arg);
}

// The order gives soundpausedindex its meaning: 1 to 3 are the zvukzaOlovku sounds, 4 to 12 the
// zvukzaSestarILenjire ones. The length is also the upper limit tested in UnPauseWeaponSound, so
// the two must change together.
std::array<eng::GameObject*, 12> SkriptaZaZvukeGlavna::weaponSounds() const {
    return {zvukzaOlovku1,         zvukzaOlovku2,         zvukzaOlovku3,         zvukzaSestarILenjire1,
            zvukzaSestarILenjire2, zvukzaSestarILenjire3, zvukzaSestarILenjire4, zvukzaSestarILenjire5,
            zvukzaSestarILenjire6, zvukzaSestarILenjire7, zvukzaSestarILenjire8, zvukzaSestarILenjire9};
}

// Slot 0 is the click, 1 to 12 are the weapon sounds and 13 to 17 the rest. The later slots are
// fixed numbers, so a longer weapon list would run into them unless they move too. The music
// tracks are absent, which keeps the effects switch from touching the music.
std::array<eng::GameObject*, 18> SkriptaZaZvukeGlavna::effectSources() const {
    std::array<eng::GameObject*, 18> all{};
    all[0] = zvukzaklik;
    const auto weapons = weaponSounds();
    for (std::size_t i = 0; i < weapons.size(); ++i) all[1 + i] = weapons[i];
    all[13] = zvukzaudarac;
    all[14] = zvukzaZvezdicu1;
    all[15] = zvukzaZvezdicu2;
    all[16] = zvukzaZvezdicu3;
    all[17] = zvukzapromasaj;
    return all;
}

// Changes volume only. A sound that is playing when effects go off keeps running silently, and can
// be heard again if they come back on before it ends.
void SkriptaZaZvukeGlavna::setEffects(float volume) {
    for (eng::GameObject* o : effectSources()) setVolume(o, volume);
}

void SkriptaZaZvukeGlavna::Ukljuci() { setEffects(1); }

void SkriptaZaZvukeGlavna::Iskljuci() { setEffects(0); }

// Needs music in 0 to 2, because it indexes kSufiks directly; both callers check first. 1 plays
// pozadinska1, 2 plays pozadinska2 at kJacinaPesme2, and 0 stops both. It does not store the
// value.
void SkriptaZaZvukeGlavna::applyMusic(int music) {
    setVolume(pozadinska1, music == 1 ? 1.0f : 0.0f);
    setVolume(pozadinska2, music == 2 ? kJacinaPesme2 : 0.0f);
    if (music == 1) play(pozadinska1); else stop(pozadinska1);
    if (music == 2) play(pozadinska2); else stop(pozadinska2);
    if (TekstMuzika && TekstMuzika->text()) {
        // Built from the preferences on each change, so the label follows the music word and
        // language stored at that moment.
        TekstMuzika->text()->text = musicLabelText(engine().prefs(), kRecZaMuziku, kSufiks[music]);
    }
}

void SkriptaZaZvukeGlavna::start() {
    eng::Prefs& prefs = engine().prefs();
    // findInt tells a missing setting from a stored 0, which means music off and must not be
    // replaced by the default.
    const std::optional<int> music = prefs.findInt(state::keys::music);
    if (!music) {
        applyMusic(1);
        prefs.setInt(state::keys::music, 1);
    } else if (*music >= 0 && *music <= 2) {
        applyMusic(*music);
        show(IksicMusic, *music == 0);
    } else {
        eng::logLine("SkriptaZaZvukeGlavna: stored music " + std::to_string(*music) + " is not 0, 1 or 2; music left as it is");
    }

    // Handled apart from the music, so an unusable value in one setting does not keep the other
    // from being applied.
    const std::optional<int> zvuk = prefs.findInt(state::keys::zvuk);
    if (!zvuk) {
        prefs.setInt(state::keys::zvuk, 1);
        Ukljuci();
        show(IksicSoundEffects, false);
    } else if (*zvuk == 0) {
        Iskljuci();
        show(IksicSoundEffects, true);
    } else if (*zvuk == 1) {
        Ukljuci();
        show(IksicSoundEffects, false);
    } else {
        eng::logLine("SkriptaZaZvukeGlavna: stored zvuk " + std::to_string(*zvuk) + " is not 0 or 1; effects left as they are");
    }
    // Fixes how many entries click. The loop in update() tests the list's size as well, in case it
    // has become shorter.
    brojdugmica = static_cast<int>(Dugmici.size());
}

// Acts on the press, not the release, and only on the object that the raycast finds under the
// pointer.
void SkriptaZaZvukeGlavna::update() {
    const eng::InputState& in = engine().input();
    if (!in.pointerDown) return;
    eng::GameObject* hit = engine().raycast(in.pointer);
    if (!hit) return;
    // Runs before the switches below. On a press that turns effects on, the click therefore starts
    // at volume 0 and Ukljuci raises it within the same call.
    for (int i = 0; i < brojdugmica && i < static_cast<int>(Dugmici.size()); ++i)
        if (Dugmici[static_cast<std::size_t>(i)] == hit) play(zvukzaklik);

    eng::Prefs& prefs = engine().prefs();
    if (hit == DugmeMuzika) {
        const int music = prefs.getInt(state::keys::music);
        if (music >= 0 && music <= 2) {
            // Cycles 0, 1, 2, 0. The range test above keeps the result within what applyMusic
            // accepts.
            const int next = (music + 1) % 3;
            applyMusic(next);
            prefs.setInt(state::keys::music, next);
            show(IksicMusic, next == 0);
        } else {
            eng::logLine("SkriptaZaZvukeGlavna: stored music " + std::to_string(music) + " is not 0, 1 or 2; the switch does nothing");
        }
    }
    if (hit == DugmeZvuk) {
        const int zvuk = prefs.getInt(state::keys::zvuk);
        // The stored value is the state before the press, so 0 leads to switching on and 1 to
        // switching off. The cross is shown while effects are off.
        if (zvuk == 0) {
            Ukljuci();
            prefs.setInt(state::keys::zvuk, 1);
            show(IksicSoundEffects, false);
        } else if (zvuk == 1) {
            Iskljuci();
            prefs.setInt(state::keys::zvuk, 0);
            show(IksicSoundEffects, true);
        } else {
            eng::logLine("SkriptaZaZvukeGlavna: stored zvuk " + std::to_string(zvuk) + " is not 0 or 1; the switch does nothing");
        }
    }
}

// Stops whatever weapon sound is playing and remembers which one it was. No playback position is
// recorded.
void SkriptaZaZvukeGlavna::PauseWeaponSound() {
    // Forget an earlier pause, so a pause that finds nothing playing does not
    // replay an old sound on resume.
    soundpausedindex = kNemaPauziranog;
    const auto weapons = weaponSounds();
    // Does not end at the first match, so every playing weapon sound is stopped. The last one is
    // remembered: with the second and fifth playing, soundpausedindex ends as 5 and only the fifth
    // is resumed.
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        eng::AudioSource* s = source(weapons[i]);
        if (s && s->isPlaying()) {
            // Stored from 1, so the first sound is 1 and the subtraction in UnPauseWeaponSound
            // undoes it.
            soundpausedindex = static_cast<int>(i) + 1;
            s->stop();
        }
    }
}

void SkriptaZaZvukeGlavna::UnPauseWeaponSound() {
    // A value outside 1 to 12 names no sound, and the test also guards the array access below.
    if (soundpausedindex < 1 || soundpausedindex > 12) return;
    // The index is kept, so a further call plays the same sound again until the next pause resets
    // it.
    play(weaponSounds()[static_cast<std::size_t>(soundpausedindex - 1)]);
}

}  // namespace audio
