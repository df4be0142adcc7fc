#include "menu/menu_sections.hpp"
#include "scenes.hpp"

namespace scenes {

void buildMenuScene(eng::Scene& scene, const GameServices& services) {
    menu::MenuScene s{scene, services};
    // The menu's screens are laid out across the 16:9 width and nothing moves
    // them: on narrower screens the camera keeps that width and shows more of
    // the hallway above and below instead.
    scene.minVisibleWidth = menu::kLayoutWidth;
    menu::buildTexts(s);
    menu::buildMenuContent(s);
    menu::wireTexts(s);
}

}  // namespace scenes
