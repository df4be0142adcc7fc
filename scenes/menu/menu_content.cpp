#include "menu/menu_sections.hpp"

namespace scenes::menu {

void buildMenuContent(MenuScene& s) {
    // Build order is scene order, which is also the order of per-frame updates.
    buildMainMenu(s);
    buildCarousel(s);
    buildSettings(s);
    buildMenuAudio(s);

    wireMainMenu(s);
    wireCarousel(s);
    wireSettings(s);
    wireMenuAudio(s);
}

}  // namespace scenes::menu
