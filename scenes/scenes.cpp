#include "scenes.hpp"

#include "menus/buttons.hpp"

namespace scenes {

void registerScenes(eng::Engine& engine, GameServices services) {
    engine.registerScene(kMenuScene, [services](eng::Scene& scene) { buildMenuScene(scene, services); });
    engine.registerScene(kBattleScene, [services](eng::Scene& scene) { buildBattleScene(scene, services); });
    engine.keyboardFocus().setButtonFinder(menus::findButtons);
}

}  // namespace scenes
