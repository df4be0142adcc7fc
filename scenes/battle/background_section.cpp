// The battlefield's background picture, far behind everything.

#include "battle/placements.hpp"
#include "battle/battle_scene.hpp"
#include "layout/layout_adjusters.hpp"

namespace scenes::battle {

void buildBackground(BattleScene& s) {
    // The holder stands on the ground line: very wide screens see past the
    // picture's edges at its own size, so it grows by 1.21 about that line and
    // the playground stays under the hero and the zombies.
    eng::GameObject& holder = s.scene.create("AdjustScaleBackground");
    holder.setLocalPosition({0, placements::kTlo, placements::kZPozadina});
    holder.addBehaviour<::layout::AdjustScaleBackground>();
    eng::GameObject& bg = s.scene.create("Pozadina", &holder);
    bg.setLocalPosition({0, -placements::kTlo, 0});
    eng::SpriteRenderer& r = bg.addRenderer();
    r.texture = "bg_schoolyard";
    r.size = placements::kVelicinaPozadine;
    s.Pozadina = &bg;
}

void wireBackground(BattleScene&) {}

}  // namespace scenes::battle
