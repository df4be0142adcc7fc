#pragma once
// The battle's audio: applies the stored music and sound-effect settings at
// start, clicks for the scene's buttons, runs the music switch (off, track 1,
// track 2) and the sound-effects switch, and stops and restarts the weapon
// sounds around a pause. Besides the click, the music and the replay after a
// pause it starts no sound; it only sets the volumes of effect sources that
// other objects play.

#include <array>
#include <string_view>
#include <vector>

#include "eng/object.hpp"

namespace audio {

class SkriptaZaZvukeGlavna : public eng::BehaviourOf<SkriptaZaZvukeGlavna> {
public:
    static constexpr std::string_view kClassName = "SkriptaZaZvukeGlavna";
    static constexpr float kJacinaPesme2 = 0.8f;  // track 2 plays a little softer
    static constexpr int kNemaPauziranog = -1;

    void start() override;
    void update() override;
    // The pause dialog asks for the replay by the message "UnPauseWeaponSound".
    bool receive(std::string_view name, const eng::MessageArg& arg) override;
    void describe(eng::FieldVisitor& v) override;

    void PauseWeaponSound();
    void UnPauseWeaponSound();

    // The twelve weapon sounds, numbered 1..12 in this order.
    std::array<eng::GameObject*, 12> weaponSounds() const;
    // The eighteen sources that the sound-effects switch turns up and down.
    std::array<eng::GameObject*, 18> effectSources() const;

    // Each audio source is the object that carries it.
    eng::GameObject* pozadinska1 = nullptr;
    eng::GameObject* pozadinska2 = nullptr;
    eng::GameObject* zvukzaklik = nullptr;
    eng::GameObject* zvukzaOlovku1 = nullptr;
    eng::GameObject* zvukzaOlovku2 = nullptr;
    eng::GameObject* zvukzaOlovku3 = nullptr;
    eng::GameObject* zvukzaSestarILenjire1 = nullptr;
    eng::GameObject* zvukzaSestarILenjire2 = nullptr;
    eng::GameObject* zvukzaSestarILenjire3 = nullptr;
    eng::GameObject* zvukzaSestarILenjire4 = nullptr;
    eng::GameObject* zvukzaSestarILenjire5 = nullptr;
    eng::GameObject* zvukzaSestarILenjire6 = nullptr;
    eng::GameObject* zvukzaSestarILenjire7 = nullptr;
    eng::GameObject* zvukzaSestarILenjire8 = nullptr;
    eng::GameObject* zvukzaSestarILenjire9 = nullptr;
    eng::GameObject* zvukzaudarac = nullptr;
    eng::GameObject* zvukzapromasaj = nullptr;
    eng::GameObject* zvukzaZvezdicu1 = nullptr;
    eng::GameObject* zvukzaZvezdicu2 = nullptr;
    eng::GameObject* zvukzaZvezdicu3 = nullptr;
    std::vector<eng::GameObject*> Dugmici;
    eng::GameObject* DugmeMuzika = nullptr;
    eng::GameObject* DugmeZvuk = nullptr;
    eng::GameObject* IksicSoundEffects = nullptr;
    eng::GameObject* IksicMusic = nullptr;
    eng::GameObject* TekstMuzika = nullptr;
    int brojdugmica = 0;
    int soundpausedindex = kNemaPauziranog;

private:
    void Ukljuci();
    void Iskljuci();
    void setEffects(float volume);
    // Applies one music state: 0 off, 1 track 1, 2 track 2.
    void applyMusic(int music);
};

}  // namespace audio
