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

#include "eng/scene.hpp"

namespace scenes::battle {

struct BattleScene {
    eng::Scene& scene;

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

    // Battle content other sections refer to.
    eng::GameObject* Pozadina = nullptr;
    eng::GameObject* Generate = nullptr;       // the quiz engine's object
    eng::GameObject* HolderZaTablu = nullptr;  // the board
    eng::GameObject* Klik = nullptr;           // the hero, carrying Anim
    eng::GameObject* netacnozvuk = nullptr;    // the miss sound (also an effect of the battle audio)
    std::array<eng::GameObject*, 12> flyingTools{};  // sestar.., lenjir.., trougao.., olovka.. by copy
    eng::GameObject* TatkoNaZombiji = nullptr;
    eng::GameObject* udarac = nullptr;               // carries the hit sound
    eng::GameObject* SkriptaZvuciGlavna = nullptr;   // the battle audio
    std::array<eng::GameObject*, 3> ZvukZaZvezdicu{};  // star sounds for the victory screen
    eng::GameObject* DugmeMusic = nullptr;         // the music switch, on the pause dialog
    eng::GameObject* DugmeSoundEffects = nullptr;  // the sound-effects switch, on the pause dialog
    // Every button whose press clicks; each section adds its own buttons.
    std::vector<eng::GameObject*> Dugmici{};
};

// Each section: build, then wire. Build order is scene order.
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

}  // namespace scenes::battle
