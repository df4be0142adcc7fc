/*
 * Runs the pause from the object's own active state: being shown stops time and mutes the weapon
 * sounds, and Resume and Quit both restore the volumes and hide the object. Only Resume sets the
 * time scale back to 1; Quit leaves it at 0 while the quit dialog takes over. Both volume changes
 * depend on the stored sound setting, read afresh each time.
 */
#include "menus/pauza.hpp"

#include <string>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "state/keys.hpp"

namespace menus {

void Pauza::describe(eng::FieldVisitor& v) {
    v.field("DugmeResume", DugmeResume);
    v.field("DugmeSoundEffects", DugmeSoundEffects);
    v.field("DugmeMusic", DugmeMusic);
    v.field("DugmeQuit", DugmeQuit);
    v.field("DugmeIksic", DugmeIksic);
    v.field("HolderQuit", HolderQuit);
    v.field("GenerateSkripta", GenerateSkripta);
    v.field("skriptazazvuke", skriptazazvuke);
}

namespace {
constexpr std::size_t kWeaponSounds = 12;
}

void Pauza::start() {
    std::size_t set = 0;
    // An entry counts only when its object is set and has an audio source, the same test by which
    // setWeaponVolumes skips entries.
    for (eng::GameObject* o : skriptazazvuke) set += o && o->audio() ? 1 : 0;
    if (set != kWeaponSounds)
        eng::logLine("Pauza: " + std::to_string(set) +
                     " of the twelve weapon sounds are set; only those are muted while paused");
}

void Pauza::onEnable() {
    engine().setTimeScale(0);
    if (soundEffectsOn()) setWeaponVolumes(0);
}

void Pauza::update() {
    const eng::InputState& in = engine().input();
    if (in.pointerDown) {
        eng::GameObject* hit = engine().raycast(in.pointer);
        if (hit && (hit == DugmeResume || hit == DugmeIksic))
            Resume();
        else if (hit && hit == DugmeQuit)
            Quit();
    }
    // Whether the quit dialog is showing is its own active flag.
    if (in.keyUp(eng::Key::Escape) && !(HolderQuit && HolderQuit->activeSelf())) {
        eng::logLine("Pauza -> ESCAPE");
        Quit();
    }
}

void Pauza::Resume() {
    if (GenerateSkripta)
        engine().send(GenerateSkripta, "IzPauzeDaGenerise");
    else
        eng::logLine("Pauza: no quiz engine object; no new equation on resume");
    // The battle audio replays the weapon sound that the pause stopped.
    if (eng::GameObject* audio = engine().find("SkriptaZvuciGlavna"))
        engine().send(audio, "UnPauseWeaponSound");
    engine().setTimeScale(1);
    if (soundEffectsOn()) setWeaponVolumes(1);
    gameObject().setActive(false);
}

void Pauza::Quit() {
    if (soundEffectsOn()) setWeaponVolumes(1);
    if (HolderQuit)
        HolderQuit->setActive(true);
    else
        eng::logLine("Pauza: no quit dialog in this scene");
    gameObject().setActive(false);
}

// Only a stored 1 means on. The value at the moment of leaving decides whether the volumes come
// back, whatever it was when the pause began.
bool Pauza::soundEffectsOn() const { return engine().prefs().getInt(state::keys::zvuk) == 1; }

// No earlier volume is remembered: leaving the pause sets each source to the full 1.
void Pauza::setWeaponVolumes(float volume) {
    for (eng::GameObject* o : skriptazazvuke)
        if (eng::AudioSource* s = o ? o->audio() : nullptr) s->volume = volume;
}

}  // namespace menus
