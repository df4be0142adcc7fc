#include "battle/battle_scene.hpp"

namespace scenes::battle {

void buildVictory(BattleScene& s) {
    s.HolderYouWon = &s.scene.create("HolderYouWon");
    s.HolderYouWon->setActive(false);
}

void wireVictory(BattleScene&) {}

}  // namespace scenes::battle
