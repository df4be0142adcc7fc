// The layout adjuster that places the hero, the spot the zombies walk to, the
// flying tools and the pause button for the screen's aspect ratio, once before
// the first frame.

#include "battle/battle_scene.hpp"
#include "layout/layout_adjusters.hpp"

namespace scenes::battle {

void buildLayout(BattleScene& s) {
    auto& r = s.scene.create("Rezolucije").addBehaviour<::layout::Rezolucije>();
    r.Geek = s.Geek;
    r.Gee = s.Gee;
    r.leteci = s.leteci[0];
    r.leteciR = s.leteci[1];
    r.leteciRR = s.leteci[2];
    r.Pauza = s.Pauza;
}

void wireLayout(BattleScene&) {}

}  // namespace scenes::battle
