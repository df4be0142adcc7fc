#include "menu/menu_sections.hpp"

namespace scenes::menu {

void buildMenuContent(MenuScene& s) {
    // Build order is scene order, which is also the order of per-frame updates.
    // The menu audio comes first: it resolves a release against the screen
    // the player tapped, before that tap's screen switches in the same frame
    // bring other buttons under the pointer.
    buildMenuAudio(s);
    buildMainMenu(s);
    buildCarousel(s);
    buildSettings(s);
    buildProgress(s);
    buildChildren(s);
    buildWhoIsPlaying(s);

    wireMainMenu(s);
    wireCarousel(s);
    wireSettings(s);
    wireProgress(s);
    wireChildren(s);
    wireWhoIsPlaying(s);
    wireMenuAudio(s);
}

}  // namespace scenes::menu
