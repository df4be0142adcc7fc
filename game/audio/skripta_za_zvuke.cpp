/*
 * Restores the music and click settings from the preferences and changes them when their buttons
 * are tapped. start() writes 1 for a missing setting and applies what is stored; update() turns a
 * pointer release into a click sound and, on the two setting buttons, a step to the next value. A
 * music value selects a row of kMusicStates, which drives both tracks and the label. The current
 * values live only in the preferences and are read again on each tap.
 */
#include "audio/skripta_za_zvuke.hpp"

#include <algorithm>

#include "audio/music_label.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"
#include "state/keys.hpp"

namespace audio {

namespace keys = state::keys;

namespace {
// Compares values instead of indexing, so any stored int may be passed; 3 or -1 gives nullptr,
// which callers must test.
const MusicState* musicState(int value) {
    for (const MusicState& m : kMusicStates)
        if (m.value == value) return &m;
    return nullptr;
}
}  // namespace

std::string SkriptaZaZvuke::label(std::string_view suffix) const {
    return musicLabelText(engine().prefs(), kDefaultLabel, suffix);
}

void SkriptaZaZvuke::start() {
    eng::logUnsetReferences(*this);
    eng::Prefs& p = engine().prefs();
    // The default is written before the read below, so a first run takes the same path as a later
    // one.
    if (!p.hasKey(keys::music)) p.setInt(keys::music, 1);
    const int music = p.getInt(keys::music);
    if (const MusicState* m = musicState(music))
        applyMusic(*m);
    else
        eng::logLine("SkriptaZaZvuke: stored \"music\" " + std::to_string(music) +
                     " is not 0, 1 or 2; the music is left as it is");

    if (!p.hasKey(keys::zvuk)) p.setInt(keys::zvuk, 1);
    const int zvuk = p.getInt(keys::zvuk);
    // The stored value doubles as the volume: 0 is silent, 1 is full.
    if (zvuk == 0 || zvuk == 1)
        setClickVolume(static_cast<float>(zvuk));
    else
        eng::logLine("SkriptaZaZvuke: stored \"zvuk\" " + std::to_string(zvuk) +
                     " is not 0 or 1; the click is left as it is");

    // Buttons added to the list after this point do not click. update() also caps the count by the
    // list's current size, so a list that shrinks is not read past its end.
    brojdugmica = static_cast<int>(Dugmici.size());
}

// Changes only the tracks and the label; storing the value and switching the cross are left to the
// caller. Unset objects, and those without an audio source or text, are skipped.
void SkriptaZaZvuke::applyMusic(const MusicState& m) {
    auto set = [](eng::GameObject* o, float volume, bool play) {
        eng::AudioSource* a = o ? o->audio() : nullptr;
        if (!a) return;
        // Set before play() so that the track starts at its new level.
        a->volume = volume;
        if (play)
            a->play();
        else
            a->stop();
    };
    set(pozadinska1, m.volume1, m.play1);
    set(pozadinska2, m.volume2, m.play2);
    if (TekstMuzika && TekstMuzika->text()) TekstMuzika->text()->text = label(m.suffix);
}

void SkriptaZaZvuke::setClickVolume(float v) {
    if (eng::AudioSource* a = zvukzaklik ? zvukzaklik->audio() : nullptr) a->volume = v;
}

void SkriptaZaZvuke::update() {
    eng::Engine& e = engine();
    if (!e.input().pointerUp) return;
    eng::GameObject* hit = e.raycast(e.input().pointer);
    if (!hit) return;
    const int n = std::min(brojdugmica, static_cast<int>(Dugmici.size()));
    for (int i = 0; i < n; ++i)
        if (Dugmici[i] == hit)
            if (eng::AudioSource* a = zvukzaklik ? zvukzaklik->audio() : nullptr) a->play();
    // The click above has started before a tap on the sound button changes
    // its volume.
    if (hit == DugmeMuzika) nextMusic();
    if (hit == DugmeZvuk) toggleSound();
}

// Steps 0, 1, 2 and back to 0. An unknown stored value is logged and kept, not reset.
void SkriptaZaZvuke::nextMusic() {
    eng::Prefs& p = engine().prefs();
    const int music = p.getInt(keys::music);
    const MusicState* now = musicState(music);
    if (!now) {
        eng::logLine("SkriptaZaZvuke: stored \"music\" " + std::to_string(music) +
                     " is not 0, 1 or 2; the music button does nothing");
        return;
    }
    // Usable as an index because each row's position equals its value; from 2, (2 + 1) % 3 gives
    // row 0.
    const MusicState& next = kMusicStates[(static_cast<std::size_t>(now->value) + 1) % kMusicStates.size()];
    applyMusic(next);
    p.setInt(keys::music, next.value);
    if (IksicMusic) IksicMusic->setActive(next.crossShown);
}

void SkriptaZaZvuke::toggleSound() {
    eng::Prefs& p = engine().prefs();
    const int zvuk = p.getInt(keys::zvuk);
    if (zvuk != 0 && zvuk != 1) {
        eng::logLine("SkriptaZaZvuke: stored \"zvuk\" " + std::to_string(zvuk) +
                     " is not 0 or 1; the sound button does nothing");
        return;
    }
    // Swaps 0 and 1, which holds only because other values have returned above.
    const int next = 1 - zvuk;
    setClickVolume(static_cast<float>(next));
    p.setInt(keys::zvuk, next);
    if (IksicSoundEffects) IksicSoundEffects->setActive(next == 0);
}

void SkriptaZaZvuke::describe(eng::FieldVisitor& v) {
    v.field("pozadinska1", pozadinska1);
    v.field("pozadinska2", pozadinska2);
    v.field("zvukzaklik", zvukzaklik);
    v.field("Dugmici", Dugmici);
    v.field("DugmeMuzika", DugmeMuzika);
    v.field("DugmeZvuk", DugmeZvuk);
    v.field("IksicSoundEffects", IksicSoundEffects);
    v.field("IksicMusic", IksicMusic);
    v.field("TekstMuzika", TekstMuzika);
    v.field("brojdugmica", brojdugmica);
}

}  // namespace audio
