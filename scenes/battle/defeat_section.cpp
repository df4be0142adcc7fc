#include "battle/battle_scene.hpp"

namespace scenes::battle {

void buildDefeat(BattleScene& s) {
    s.YouLost = &s.scene.create("YouLost");
    s.YouLost->setActive(false);
    s.ZaLost = &s.scene.create("ZaLost");
}

void wireDefeat(BattleScene&) {}

}  // namespace scenes::battle
