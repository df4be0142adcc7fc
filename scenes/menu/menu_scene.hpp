#pragma once
// The menu scene is built in sections like the battle scene: each section
// first creates its objects and records here the ones other sections need,
// then every section sets the references that cross sections. Object names
// follow the same rule as in battle/battle_scene.hpp.

#include <array>

#include "eng/scene.hpp"

namespace scenes::menu {

struct MenuScene {
    eng::Scene& scene;

    // Screens (the settings screen and the loading overlay start hidden).
    eng::GameObject* PrviEkran = nullptr;  // the main menu's root
    eng::GameObject* Settings = nullptr;   // the settings screen's root
    eng::GameObject* General1 = nullptr;   // settings contents of the General tab
    eng::GameObject* Math2 = nullptr;      // settings contents of the Math tab (hidden)
    eng::GameObject* Loader = nullptr;     // the loading overlay
    eng::GameObject* ContinueDugme = nullptr;

    // The 17 text objects that the menu's text loader fills, by slot:
    //  0 play, 1 settings button, 2 back to the main menu, 3 General tab,
    //  4 Math tab, 5 how to play, 6 vibration, 7 subtraction,
    //  8 multiplication, 9 division, 10 easy, 11 normal, 12 hard,
    //  13 sound effects, 14 music, 15 language, 16 settings title.
    std::array<eng::GameObject*, 17> Tekstovi{};
    eng::GameObject* continueText = nullptr;  // the Continue button's label

    eng::GameObject* Parser = nullptr;  // carries the menu's text loader
    eng::GameObject* Jezik = nullptr;   // carries the language behaviour
};

void buildScreens(MenuScene& s);
void buildTexts(MenuScene& s);
void wireTexts(MenuScene& s);

}  // namespace scenes::menu
