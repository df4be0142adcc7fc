/*
 * Creates bare scene objects for the won, lost and ZaLost slots, the first two inactive, and links
 * nothing afterwards.
 */
#include "battle/battle_scene.hpp"

namespace scenes::battle {

void buildResults(BattleScene& s) {
    s.HolderYouWon = &s.scene.create("HolderYouWon");
    s.HolderYouWon->setActive(false);
    s.YouLost = &s.scene.create("YouLost");
    s.YouLost->setActive(false);
    s.ZaLost = &s.scene.create("ZaLost");
}

void wireResults(BattleScene&) {}

}  // namespace scenes::battle
