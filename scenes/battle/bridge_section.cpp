// The native event receiver and the big collider that stops every tap while
// an advert covers the screen (nearest to the camera of all).

#include "battle/battle_scene.hpp"
#include "battle/ui_pieces.hpp"
#include "bridge/komunikacija.hpp"

namespace scenes::battle {

namespace {
constexpr eng::Vec3 kReceiverAt{0, 0, -9};
// Wider and taller than any screen shape the game runs on.
constexpr eng::Vec2 kBlockerSize{24.0f, 12.0f};
}  // namespace

void buildBridge(BattleScene& s) {
    s.Komunikacija_skripta = &s.scene.create("Komunikacija_skripta");
    s.Komunikacija_skripta->setLocalPosition(kReceiverAt);
    auto& k = s.Komunikacija_skripta->addBehaviour<bridge::Komunikacija>();
    k.kolajder = &ui::button(s.scene, "kolajder", s.Komunikacija_skripta, {0, 0, 0}, "advert_blocker", kBlockerSize);
    k.kolajder->setActive(false);
}

void wireBridge(BattleScene&) {}

}  // namespace scenes::battle
