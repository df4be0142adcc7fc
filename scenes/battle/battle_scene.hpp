#pragma once
// The battle scene is built in sections, each in its own file. Every section
// first creates its objects and records here the ones other sections need;
// then every section sets the references that cross sections.
//
// Object names: an object that a behaviour's field refers to is named after
// that field; where the game looks an object up by name ("Gee", "udarac",
// "ZaLost", "SkriptaZvuciGlavna", "HolderYouWon", names containing "proba")
// that name wins; where several fields point at one object, the field of the
// earliest subsystem names it; array elements are the field name followed by
// the 1-based index; an object that only carries a behaviour is named after
// the behaviour's class.

#include <array>
#include <vector>

#include "eng/engine.hpp"
#include "eng/scene.hpp"
#include "scenes.hpp"

namespace scenes::battle {

struct BattleScene {
    eng::Scene& scene;
    // The children on the device and their answers, for the behaviours that
    // follow the child playing.
    GameServices services;

    // The screen's width / height, for what is laid out by band.
    float aspect() const {
        const auto& e = scene.engine();
        return static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
    }

    // Screens and dialogs (inactive until shown).
    eng::GameObject* HolderPauza = nullptr;
    eng::GameObject* HolderQuit = nullptr;
    eng::GameObject* HolderYouWon = nullptr;
    eng::GameObject* YouLost = nullptr;  // the defeat screen's root
    eng::GameObject* ZaLost = nullptr;

    // The 13 text objects that the battle's text loader fills, by slot:
    //  0 pause title, 1 sound-effects label, 2 music label (also the battle
    //  audio's music label), 3 resume, 4 menu, 5 yes, 6 no, 7 battle hint,
    //  8 the quit question, 9 quit, 10 victory title, 11 defeat title,
    //  12 next level. The section that shows a text creates it.
    std::array<eng::GameObject*, 13> Tekstovi{};

    eng::GameObject* XMLParser1 = nullptr;  // carries the battle's text loader

    // Filled by the battle's sections, read by the pause dialog: the object
    // that carries the quiz engine (it gets "IzPauzeDaGenerise" on resume) and
    // the battle audio's twelve weapon sound sources in the audio's order
    // (zvukzaOlovku1..3, zvukzaSestarILenjire1..9), muted while paused.
    eng::GameObject* GenerateObject = nullptr;
    std::array<eng::GameObject*, 12> weaponSounds{};
    // The battle audio's music and sound-effects switches, shown on the pause
    // dialog: built by the audio's section as children of HolderPauza, in the
    // row left free at kPauseSwitchRowY (x about -1.6 and 1.6).
    eng::GameObject* DugmeSoundEffects = nullptr;
    eng::GameObject* DugmeMusic = nullptr;
    static constexpr float kPauseSwitchRowY = -2.8f;

    // Built by the results sections for the battle audio: the star sounds it
    // switches with the sound effects, and the dialog and result-screen
    // buttons whose taps may click.
    std::array<eng::GameObject*, 3> ZvukZaZvezdicu{};
    std::vector<eng::GameObject*> dialogButtons{};

    // The native event receiver's object (Komunikacija).
    eng::GameObject* Komunikacija_skripta = nullptr;

    // Battle content other sections refer to.
    eng::GameObject* Pozadina = nullptr;
    eng::GameObject* HolderZaTablu = nullptr;  // the board
    eng::GameObject* Klik = nullptr;           // the hero, carrying Anim
    // What Rezolucije places: the hero's holder, the spot the zombies walk
    // to, the three flying tools' holders and the pause button's holder.
    eng::GameObject* Geek = nullptr;
    eng::GameObject* Gee = nullptr;
    std::array<eng::GameObject*, 3> leteci{};
    eng::GameObject* Pauza = nullptr;
    eng::GameObject* Rezultati = nullptr;  // the score plate, pinned to the top-left corner
    eng::GameObject* netacnozvuk = nullptr;    // the miss sound (also an effect of the battle audio)
    std::array<eng::GameObject*, 12> flyingTools{};  // sestar.., lenjir.., trougao.., olovka.. by copy
    eng::GameObject* TatkoNaZombiji = nullptr;
    eng::GameObject* SkriptaZaZombije = nullptr;  // the zombie spawner
    eng::GameObject* PracticeObject = nullptr;  // a practice session's object; none in a level
    eng::GameObject* Certificate = nullptr;  // earned in practice; none in a level
    eng::GameObject* udarac = nullptr;              // carries the hit sound
    eng::GameObject* SkriptaZvuciGlavna = nullptr;  // the battle audio
    // The battle's own buttons whose taps click (answers, pause, defeat screen).
    std::vector<eng::GameObject*> battleButtons{};
};

// Each section: build, then wire. Build order is scene order.
void buildTexts(BattleScene& s);
void wireTexts(BattleScene& s);
void buildBackground(BattleScene& s);
void wireBackground(BattleScene& s);
void buildBoard(BattleScene& s);
void wireBoard(BattleScene& s);
void buildHero(BattleScene& s);
void wireHero(BattleScene& s);
void buildZombies(BattleScene& s);
void wireZombies(BattleScene& s);
void buildAudio(BattleScene& s);  // after the dialogs: its switches sit on the pause dialog
void wireAudio(BattleScene& s);
void buildDialogs(BattleScene& s);
void wireDialogs(BattleScene& s);
void buildVictory(BattleScene& s);
void wireVictory(BattleScene& s);
void buildDefeat(BattleScene& s);
void wireDefeat(BattleScene& s);
void buildBridge(BattleScene& s);
void wireBridge(BattleScene& s);
// A practice session (only when one was asked for): its object and end screen.
void buildPractice(BattleScene& s);
void wirePractice(BattleScene& s);
void buildCertificate(BattleScene& s);  // over the practice session's end screen
void wireCertificate(BattleScene& s);
void buildLayout(BattleScene& s);  // last: it places what the others built
void wireLayout(BattleScene& s);

}  // namespace scenes::battle
