// The battlefield's background picture, far behind everything.

#include "battle/battle_layout.hpp"
#include "battle/battle_scene.hpp"
#include "layout/layout_adjusters.hpp"

namespace scenes::battle {

void buildBackground(BattleScene& s) {
    eng::GameObject& bg = s.scene.create("Pozadina");
    bg.setLocalPosition({0, 0, layout::kZPozadina});
    eng::SpriteRenderer& r = bg.addRenderer();
    r.texture = "bg_schoolyard";
    r.size = layout::kVelicinaPozadine;
    // Very wide screens see past the picture's edges: it grows to cover them.
    bg.addBehaviour<::layout::AdjustScaleBackground>();
    s.Pozadina = &bg;
}

void wireBackground(BattleScene&) {}

}  // namespace scenes::battle
