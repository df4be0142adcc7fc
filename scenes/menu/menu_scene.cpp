#include "menu/menu_sections.hpp"
#include "scenes.hpp"

namespace scenes {

void buildMenuScene(eng::Scene& scene) {
    menu::MenuScene s{scene};
    menu::buildTexts(s);
    menu::buildMenuContent(s);
    menu::wireTexts(s);
}

}  // namespace scenes
