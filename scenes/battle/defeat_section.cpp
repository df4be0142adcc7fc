// The defeat screen (inactive until a zombie has reached the hero) with its
// title and the restart and menu buttons, and the relay "ZaLost" that shows it.

#include "battle/placements.hpp"
#include "battle/battle_scene.hpp"
#include "results/you_lost.hpp"
#include "results/za_lost.hpp"

namespace scenes::battle {

namespace {
// The dimming and the panel's tap catcher reach past every screen shape.
constexpr eng::Vec2 kZastor{60.0f, 30.0f};

eng::GameObject& button(eng::Scene& sc, eng::GameObject& parent, const char* name, const char* texture,
                        eng::Vec3 local) {
    eng::GameObject& b = sc.create(name, &parent);
    b.setLocalPosition(local);
    eng::SpriteRenderer& r = b.addRenderer();
    r.texture = texture;
    r.size = {1.6f, 1.6f};
    b.addCollider().size = {1.6f, 1.6f, 0.2f};
    return b;
}
}  // namespace

void buildDefeat(BattleScene& s) {
    using placements::kZEkran;
    eng::Scene& sc = s.scene;
    s.YouLost = &sc.create("YouLost");
    s.YouLost->setActive(false);
    auto& lost = s.YouLost->addBehaviour<results::YouLost>();

    // The panel also catches every tap that would reach the battle behind it.
    eng::GameObject& panel = sc.create("panel", s.YouLost);
    panel.setLocalPosition({0, 0, kZEkran});
    eng::SpriteRenderer& r = panel.addRenderer();
    r.texture = "panel_lost";
    r.size = {8.0f, 6.0f};
    panel.addCollider().size = {kZastor.x, kZastor.y, 0.1f};

    // Dims the frozen battle behind the screen.
    eng::GameObject& dim = sc.create("ZastorPoraz", s.YouLost);
    dim.setLocalPosition({0, 0, kZEkran + 0.05f});
    eng::SpriteRenderer& dr = dim.addRenderer();
    dr.size = kZastor;
    dr.color = {0.05f, 0.05f, 0.12f, 0.45f};

    // The title sits on the panel's ribbon.
    eng::GameObject& title = sc.create("Tekstovi12", s.YouLost);
    title.setLocalPosition({0, 2.35f, kZEkran - 0.2f});
    eng::TextMesh& t = title.addText();
    t.text = "You lost";
    t.characterSize = 0.7f;
    t.bold = true;
    t.color = {1, 1, 1, 1};
    s.Tekstovi[11] = &title;

    lost.DugmeRestart = &button(sc, *s.YouLost, "DugmeRestart", "icon_restart", {-1.6f, -1.0f, kZEkran - 0.3f});
    lost.DugmeMenu = &button(sc, *s.YouLost, "DugmeMenu", "icon_menu", {1.6f, -1.0f, kZEkran - 0.3f});
    s.battleButtons.push_back(lost.DugmeRestart);
    s.battleButtons.push_back(lost.DugmeMenu);

    s.ZaLost = &sc.create("ZaLost");
    s.ZaLost->addBehaviour<results::ZaLost>();
}

void wireDefeat(BattleScene& s) { s.ZaLost->getBehaviour<results::ZaLost>()->HolderLost = s.YouLost; }

}  // namespace scenes::battle
