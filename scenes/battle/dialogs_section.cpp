#include "battle/battle_scene.hpp"

namespace scenes::battle {

void buildDialogs(BattleScene& s) {
    s.HolderPauza = &s.scene.create("HolderPauza");
    s.HolderPauza->setActive(false);
    s.HolderQuit = &s.scene.create("HolderQuit");
    s.HolderQuit->setActive(false);
}

void wireDialogs(BattleScene&) {}

}  // namespace scenes::battle
