#pragma once
// The pause dialog. Showing it freezes the game and, with sound effects on,
// mutes the twelve weapon sounds; resume asks the quiz engine for a new
// equation and unfreezes; quit (or the back key) goes to the quit dialog.

#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"

namespace menus {

class Pauza : public eng::BehaviourOf<Pauza> {
public:
    static constexpr std::string_view kClassName = "Pauza";

    // Scene references.
    eng::GameObject* DugmeResume = nullptr;
    eng::GameObject* DugmeSoundEffects = nullptr;  // switched by the battle audio, not here
    eng::GameObject* DugmeMusic = nullptr;         // switched by the battle audio, not here
    eng::GameObject* DugmeQuit = nullptr;
    eng::GameObject* DugmeIksic = nullptr;  // the close cross: acts like resume
    eng::GameObject* HolderQuit = nullptr;
    eng::GameObject* GenerateSkripta = nullptr;  // the quiz engine's object
    // The battle audio's twelve weapon sound sources, in its order (three
    // pencils, then nine compasses, rulers and set squares).
    std::vector<eng::GameObject*> skriptazazvuke;

    void start() override;
    void onEnable() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void Resume();
    void Quit();
    // The dialog's music, sound, more-apps and advert operations do nothing:
    // the battle audio runs the switches.
    void PrekidacMuzika() {}
    void PrekidacZvuk() {}
    void MoreApps() {}
    void ObustaviReklame() {}

private:
    void setWeaponVolumes(float volume);
    bool soundEffectsOn() const;
};

}  // namespace menus
