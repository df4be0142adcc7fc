// The main menu with its Play, Settings and Practice buttons and the how-to-play panel,
// the background behind every screen, and the loading overlay on top.

#include "eng/object.hpp"
#include "layout/layout_adjusters.hpp"
#include "menu/menu_sections.hpp"
#include "menus/skripta_prva_scena.hpp"

namespace scenes::menu {

namespace {
constexpr float kBackgroundZ = 5.0f;
constexpr eng::Vec2 kMenuButton{5.0f, 1.5f};
constexpr float kButtonText = 0.8f;
constexpr float kHowToPlayText = 0.45f;
constexpr float kOverlayZ = -3.0f;
// In front of what they sit on.
constexpr eng::Vec3 kOnButton{0, 0, -0.1f};
}  // namespace

void buildMainMenu(MenuScene& s) {
    // Very wide screens see past the picture's edges: it grows to cover them.
    sprite(s, "Pozadina", nullptr, {0, 0, kBackgroundZ}, kBackgroundSize, "menu_background")
        .addBehaviour<::layout::AdjustScaleBackground>();

    s.PrviEkran = &s.scene.create("PrviEkran");
    auto& m = s.PrviEkran->addBehaviour<menus::SkriptaPrvaScena>();
    auto& title = sprite(s, "Naslov", s.PrviEkran, {0, 3.3f, 0}, {9.0f, 2.4f}, "title_logo");
    // The game's name on the banner; a name, so the same in every language.
    auto& name = s.scene.create("ImeIgre", &title);
    name.setLocalPosition({0, 0.15f, -0.05f});
    eng::TextMesh& nameText = name.addText();
    nameText.text = "Sum Siege";
    nameText.characterSize = 0.75f;
    nameText.bold = true;
    nameText.color = {1, 1, 1, 1};

    auto& play = button(s, "DugmePlay", s.PrviEkran, {4.5f, 0.3f, 0}, kMenuButton, "button_wide");
    slotText(s, 0, play, kOnButton, kButtonText, true);
    auto& settings = button(s, "DugmeSettings", s.PrviEkran, {4.5f, -1.7f, 0}, kMenuButton, "button_wide");
    slotText(s, 1, settings, kOnButton, kButtonText, true);
    auto& panel = sprite(s, "TablaUputstvo", s.PrviEkran, {-3.8f, -0.7f, 0.5f}, {7.5f, 5.5f}, "dialog_panel");
    slotText(s, 5, panel, {0, 0, -0.6f}, kHowToPlayText);
    auto& practice = button(s, "DugmePractice", s.PrviEkran, {4.5f, -3.7f, 0}, kMenuButton, "button_wide");
    slotText(s, 17, practice, kOnButton, kButtonText, true);
    s.clickButtons.push_back(&play);
    s.clickButtons.push_back(&settings);
    s.clickButtons.push_back(&practice);

    // The overlay takes every tap while it shows, so the menu below it cannot
    // be used through it.
    s.Loader = &sprite(s, "Loader", nullptr, {0, 0, kOverlayZ}, {9.0f, 6.0f}, "dialog_panel");
    s.Loader->addCollider().size = {kBackgroundSize.x * 1.21f, kBackgroundSize.y * 1.21f, 0.2f};
    auto& spinner = sprite(s, "spinner", s.Loader, {0, 0.8f, -0.5f}, {1.8f, 1.8f}, "spinner");
    s.ContinueDugme = &button(s, "ContinueDugme", s.Loader, {0, -1.6f, -0.5f}, {4.5f, 1.3f}, "button_wide");
    s.ContinueDugme->setActive(false);
    s.continueText = &s.scene.create("continueText", s.ContinueDugme);
    s.continueText->setLocalPosition(kOnButton);
    s.continueText->addText().characterSize = kButtonText;
    s.clickButtons.push_back(s.ContinueDugme);

    m.DugmePlay = &play;
    m.DugmeSettings = &settings;
    m.DugmePractice = &practice;
    m.Loader = s.Loader;
    m.spinner = &spinner;
    m.ContinueDugme = s.ContinueDugme;
}

void wireMainMenu(MenuScene& s) {
    auto* m = s.PrviEkran->getBehaviour<menus::SkriptaPrvaScena>();
    m->Settings = s.Settings;
    m->SwipeObj = s.SwipeObj;
    m->Nivoi = s.Nivoi;
}

}  // namespace scenes::menu
