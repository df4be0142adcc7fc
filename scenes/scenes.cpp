#include "scenes.hpp"

namespace scenes {

void registerScenes(eng::Engine& engine) {
    engine.registerScene(kMenuScene, buildMenuScene);
    engine.registerScene(kBattleScene, buildBattleScene);
}

}  // namespace scenes
