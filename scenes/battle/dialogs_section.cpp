// The pause dialog and the quit dialog, near the camera in front of the
// battlefield, both hidden until the quiz engine pauses the game.

#include <utility>

#include "battle/battle_scene.hpp"
#include "battle/ui_pieces.hpp"
#include "menus/pauza.hpp"
#include "menus/skripta_quit.hpp"

namespace scenes::battle {

namespace {
// Nearer than the hit effects (z -5.8), which may still be in the air when the
// game pauses.
constexpr eng::Vec3 kDialogAt{0, 0, -6.5f};
constexpr eng::Vec2 kPausePanel{9.0f, 8.0f};
constexpr eng::Vec2 kQuitPanel{9.0f, 5.4f};
constexpr eng::Vec2 kWideButton{4.2f, 1.1f};
constexpr eng::Vec2 kHalfButton{3.2f, 1.1f};
constexpr eng::Vec2 kCross{0.9f, 0.9f};
constexpr float kResumeY = 0.1f;
constexpr float kQuitY = -1.3f;
constexpr float kTitleSize = 0.7f;
constexpr float kButtonTextSize = 0.5f;
constexpr float kHintSize = 0.32f;
// Pieces sit in front of their panel, texts in front of their buttons.
constexpr float kFront = -0.1f;
// Behind a dialog, over the whole screen: dims the frozen battle and takes
// the taps that miss the dialog, so the board and the pause button behind it
// cannot be pressed while it shows.
constexpr eng::Vec2 kCurtain{60.0f, 30.0f};
constexpr float kBehind = 0.05f;

void curtain(eng::Scene& sc, std::string name, eng::GameObject* dialog) {
    eng::GameObject& o = sc.create(std::move(name), dialog);
    o.setLocalPosition({0, 0, kBehind});
    eng::SpriteRenderer& r = o.addRenderer();
    r.size = kCurtain;
    r.color = {0.05f, 0.05f, 0.12f, 0.45f};
    o.addCollider().size = {kCurtain.x, kCurtain.y, 0.01f};
}
}  // namespace

void buildDialogs(BattleScene& s) {
    eng::Scene& sc = s.scene;

    // Pause dialog.
    s.HolderPauza = &sc.create("HolderPauza");
    s.HolderPauza->setLocalPosition(kDialogAt);
    s.HolderPauza->setActive(false);
    auto& pauza = s.HolderPauza->addBehaviour<menus::Pauza>();
    curtain(sc, "ZastorPauza", s.HolderPauza);
    ui::button(sc, "PanelPauza", s.HolderPauza, {0, 0, 0}, "dialog_panel", kPausePanel);
    s.Tekstovi[0] = &ui::label(sc, ui::tekstovi(0), s.HolderPauza, {0, 3.1f, kFront}, "Paused", kTitleSize);
    s.Tekstovi[7] = &ui::label(sc, ui::tekstovi(7), s.HolderPauza, {0, 1.8f, kFront},
                               "Answer fast before the zombies reach you!", kHintSize);
    pauza.DugmeResume = &ui::button(sc, "DugmeResume", s.HolderPauza, {0, kResumeY, kFront}, "button_wide", kWideButton);
    s.Tekstovi[3] = &ui::label(sc, ui::tekstovi(3), pauza.DugmeResume, {0, 0, kFront}, "Resume", kButtonTextSize);
    pauza.DugmeQuit = &ui::button(sc, "DugmeQuit", s.HolderPauza, {0, kQuitY, kFront}, "button_wide", kWideButton);
    s.Tekstovi[9] = &ui::label(sc, ui::tekstovi(9), pauza.DugmeQuit, {0, 0, kFront}, "Quit", kButtonTextSize);
    // Resume and Quit stand closer than two fingertips: their hit areas meet
    // halfway between them, Resume's reaching up and Quit's down by as much.
    constexpr float between = (kResumeY + kQuitY) / 2;
    for (auto [b, away] : {std::pair{pauza.DugmeResume, 1.0f}, std::pair{pauza.DugmeQuit, -1.0f}}) {
        eng::BoxCollider& area = *b->collider();
        area.center.y = between - b->localPosition().y + away * area.size.y / 2;
    }
    pauza.DugmeIksic = &ui::button(sc, "DugmeIksic", s.HolderPauza, {3.9f, 3.5f, kFront}, "icon_cross", kCross);

    // Quit dialog.
    s.HolderQuit = &sc.create("HolderQuit");
    s.HolderQuit->setLocalPosition(kDialogAt);
    s.HolderQuit->setActive(false);
    auto& quit = s.HolderQuit->addBehaviour<menus::SkriptaQuit>();
    curtain(sc, "ZastorQuit", s.HolderQuit);
    ui::button(sc, "PanelQuit", s.HolderQuit, {0, 0, 0}, "dialog_panel", kQuitPanel);
    quit.AreYouSure = s.Tekstovi[8] = &ui::label(sc, "AreYouSure", s.HolderQuit, {0, 1.2f, kFront},
                                                 "Do you really want to leave this level?", 0.36f);
    quit.DugmeYes = &ui::button(sc, "DugmeYes", s.HolderQuit, {-2.2f, -1.0f, kFront}, "button_wide", kHalfButton);
    s.Tekstovi[5] = &ui::label(sc, ui::tekstovi(5), quit.DugmeYes, {0, 0, kFront}, "Yes", kButtonTextSize);
    quit.DugmeNo = &ui::button(sc, "DugmeNo", s.HolderQuit, {2.2f, -1.0f, kFront}, "button_wide", kHalfButton);
    s.Tekstovi[6] = &ui::label(sc, ui::tekstovi(6), quit.DugmeNo, {0, 0, kFront}, "No", kButtonTextSize);
    quit.HolderPauza = s.HolderPauza;
    pauza.HolderQuit = s.HolderQuit;

    for (eng::GameObject* b : {pauza.DugmeResume, pauza.DugmeQuit, pauza.DugmeIksic, quit.DugmeYes, quit.DugmeNo})
        s.dialogButtons.push_back(b);
}

void wireDialogs(BattleScene& s) {
    auto* pauza = s.HolderPauza->getBehaviour<menus::Pauza>();
    pauza->GenerateSkripta = s.GenerateObject;
    pauza->DugmeSoundEffects = s.DugmeSoundEffects;
    pauza->DugmeMusic = s.DugmeMusic;
    pauza->skriptazazvuke.assign(s.weaponSounds.begin(), s.weaponSounds.end());
}

}  // namespace scenes::battle
