/*
 * Registers both scene builders under their index constants and gives the keyboard focus its
 * button finder.
 */
#include "scenes.hpp"

#include "menus/buttons.hpp"

namespace scenes {

void registerScenes(eng::Engine& engine) {
    engine.registerScene(kMenuScene, buildMenuScene);
    engine.registerScene(kBattleScene, buildBattleScene);
    engine.keyboardFocus().setButtonFinder(menus::findButtons);
}

}  // namespace scenes
