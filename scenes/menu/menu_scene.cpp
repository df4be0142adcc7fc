#include "scenes.hpp"

namespace scenes {

void buildMenuScene(eng::Scene& scene) {
    scene.create("MenuRoot");
}

}  // namespace scenes
