// A practice session's object and its end screen, built only when the menu
// (or the driver) asked for a practice session: the quiz engine then takes
// its questions from it, and zombies that reach the hero are thrown back
// instead of ending the battle.

#include "battle/placements.hpp"
#include "battle/battle_scene.hpp"
#include "battle/ui_pieces.hpp"
#include "practice/practice_battle.hpp"
#include "quiz/generate.hpp"
#include "results/za_lost.hpp"

namespace scenes::battle {

namespace {
constexpr eng::Vec2 kPanel{9.0f, 6.6f};
constexpr eng::Vec2 kZastor{60.0f, 30.0f};
constexpr eng::Vec2 kMenuButton{1.6f, 1.6f};
constexpr float kFront = -0.2f;
// The time left: a bar along the grass under the playground, in front of the battle.
constexpr eng::Vec3 kTimeBar{0.0f, -4.55f, placements::kZTabla - 0.5f};
constexpr eng::Vec2 kTimeBarSize{7.0f, 0.3f};
// Dark ink on the panel's light paper.
constexpr eng::Color kInk{0.24f, 0.15f, 0.08f, 1};

eng::GameObject& line(eng::Scene& sc, const char* name, eng::GameObject& parent, float y, float size, bool bold) {
    eng::GameObject& o = ui::label(sc, name, &parent, {0, y, placements::kZEkran + kFront}, "", size);
    o.text()->bold = bold;
    o.text()->color = kInk;
    return o;
}
}  // namespace

void buildPractice(BattleScene& s) {
    if (!practice::practiceRequested()) return;
    eng::Scene& sc = s.scene;
    s.PracticeObject = &sc.create("PracticeBattle");
    auto& p = s.PracticeObject->addBehaviour<practice::PracticeBattle>();

    p.HolderPractice = &sc.create("HolderPractice");
    p.HolderPractice->setActive(false);
    // The panel also catches every tap that would reach the battle behind it.
    eng::GameObject& panel =
        ui::picture(sc, "practicePanel", p.HolderPractice, {0, 0, placements::kZEkran}, "dialog_panel", kPanel);
    panel.addCollider().size = {kZastor.x, kZastor.y, 0.1f};
    eng::GameObject& dim = sc.create("PracticeCurtain", p.HolderPractice);
    dim.setLocalPosition({0, 0, placements::kZEkran + 0.05f});
    eng::SpriteRenderer& dr = dim.addRenderer();
    dr.size = kZastor;
    dr.color = {0.05f, 0.05f, 0.12f, 0.45f};

    p.titleLine = &line(sc, "titleLine", *p.HolderPractice, 2.1f, 0.75f, true);
    p.practisedLine = &line(sc, "practisedLine", *p.HolderPractice, 1.2f, 0.5f, false);
    p.fluentLine = &line(sc, "fluentLine", *p.HolderPractice, 0.55f, 0.5f, false);
    p.scoreLine = &line(sc, "scoreLine", *p.HolderPractice, -0.1f, 0.5f, true);
    p.praiseLine = &line(sc, "praiseLine", *p.HolderPractice, -0.95f, 0.45f, false);
    p.DugmeMeni = &ui::button(sc, "DugmeMeni", p.HolderPractice, {0, -2.2f, placements::kZEkran - 0.3f}, "icon_menu",
                              kMenuButton);
    s.battleButtons.push_back(p.DugmeMeni);

    p.TimeBar = &sc.create("TimeBar");
    p.TimeBar->setLocalPosition(kTimeBar);
    eng::SpriteRenderer& track = p.TimeBar->addRenderer();
    track.size = kTimeBarSize;
    track.color = {0.18f, 0.22f, 0.16f, 0.55f};
    p.TimeLeft = &sc.create("TimeLeft", p.TimeBar);
    p.TimeLeft->setLocalPosition({0, 0, -0.01f});
    eng::SpriteRenderer& fill = p.TimeLeft->addRenderer();
    fill.size = kTimeBarSize;
    fill.color = {1.0f, 0.78f, 0.18f, 1.0f};
}

void wirePractice(BattleScene& s) {
    if (!s.PracticeObject) return;
    auto* p = s.PracticeObject->getBehaviour<practice::PracticeBattle>();
    p->SkriptaZaZombije = s.SkriptaZaZombije;
    p->childList = s.services.childList;
    s.GenerateObject->getBehaviour<quiz::Generate>()->practice = p;
    s.ZaLost->getBehaviour<results::ZaLost>()->practice = true;
}

}  // namespace scenes::battle
