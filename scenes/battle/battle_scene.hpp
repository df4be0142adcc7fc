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

    eng::GameObject* XMLParser1 = nullptr;  // carries the battle's text loader
};

// Each section: build, then wire. Build order is scene order.
void buildTexts(BattleScene& s);
void wireTexts(BattleScene& s);
void buildDialogs(BattleScene& s);
void wireDialogs(BattleScene& s);
void buildVictory(BattleScene& s);
void wireVictory(BattleScene& s);
void buildDefeat(BattleScene& s);
void wireDefeat(BattleScene& s);

}  // namespace scenes::battle
