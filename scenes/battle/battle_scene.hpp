#pragma once
// The battle scene is built in sections, each in its own file. Every section
// first creates its objects and records the ones others need here; then every
// section sets the references that cross sections.

#include "eng/scene.hpp"

namespace scenes::battle {

struct BattleScene {
    eng::Scene& scene;

    // Screens and dialogs (inactive until shown).
    eng::GameObject* HolderPauza = nullptr;
    eng::GameObject* HolderQuit = nullptr;
    eng::GameObject* HolderYouWon = nullptr;
    eng::GameObject* YouLost = nullptr;  // the defeat screen root
    eng::GameObject* ZaLost = nullptr;
};

// Each section: build, then wire.
void buildDialogs(BattleScene& s);
void wireDialogs(BattleScene& s);
void buildResults(BattleScene& s);
void wireResults(BattleScene& s);

}  // namespace scenes::battle
