// The battlefield's background picture, far behind everything.

#include "battle/battle_layout.hpp"
#include "battle/battle_scene.hpp"

namespace scenes::battle {

void buildBackground(BattleScene& s) {
    eng::GameObject& bg = s.scene.create("Pozadina");
    bg.setLocalPosition({0, 0, layout::kZPozadina});
    eng::SpriteRenderer& r = bg.addRenderer();
    r.texture = "bg_schoolyard";
    r.size = layout::kVelicinaPozadine;
    s.Pozadina = &bg;
}

void wireBackground(BattleScene&) {}

}  // namespace scenes::battle
