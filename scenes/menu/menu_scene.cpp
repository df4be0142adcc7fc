#include "menu/menu_scene.hpp"

#include <string>

#include "eng/object.hpp"
#include "scenes.hpp"

namespace scenes {

namespace menu {
namespace {

// Layout of the text objects (world units; the view is 10 high, about 17.8 wide).
constexpr float kButtonTextSize = 0.8f;
constexpr float kTitleTextSize = 0.9f;
constexpr float kLabelTextSize = 0.55f;
constexpr float kHowToPlayTextSize = 0.45f;

eng::GameObject& text(MenuScene& s, std::size_t slot, eng::GameObject& parent, eng::Vec3 at, float size,
                      bool bold = false) {
    eng::GameObject& o = s.scene.create("Tekstovi" + std::to_string(slot + 1), &parent);
    o.setLocalPosition(at);
    eng::TextMesh& t = o.addText();
    t.characterSize = size;
    t.bold = bold;
    s.Tekstovi[slot] = &o;
    return o;
}

}  // namespace

void buildScreens(MenuScene& s) {
    s.PrviEkran = &s.scene.create("PrviEkran");
    text(s, 0, *s.PrviEkran, {4.5f, 0.5f, 0}, kButtonTextSize, true);    // play
    text(s, 1, *s.PrviEkran, {4.5f, -1.5f, 0}, kButtonTextSize, true);   // settings
    text(s, 5, *s.PrviEkran, {-4.0f, 1.0f, 0}, kHowToPlayTextSize);      // how to play

    s.Settings = &s.scene.create("Settings");
    s.Settings->setActive(false);
    text(s, 16, *s.Settings, {0, 4.1f, 0}, kTitleTextSize, true);        // title
    text(s, 2, *s.Settings, {-7.0f, 4.1f, 0}, kLabelTextSize);           // back
    text(s, 3, *s.Settings, {-2.5f, 2.9f, 0}, kLabelTextSize, true);     // General tab
    text(s, 4, *s.Settings, {2.5f, 2.9f, 0}, kLabelTextSize, true);      // Math tab

    s.General1 = &s.scene.create("General1", s.Settings);
    text(s, 6, *s.General1, {-2.0f, 1.5f, 0}, kLabelTextSize);           // vibration
    text(s, 13, *s.General1, {-2.0f, 0.3f, 0}, kLabelTextSize);          // sound effects
    text(s, 14, *s.General1, {-2.0f, -0.9f, 0}, kLabelTextSize);         // music
    text(s, 15, *s.General1, {-2.0f, -2.1f, 0}, kLabelTextSize);         // language

    s.Math2 = &s.scene.create("Math2", s.Settings);
    s.Math2->setActive(false);
    text(s, 7, *s.Math2, {-3.0f, 1.5f, 0}, kLabelTextSize);              // subtraction
    text(s, 8, *s.Math2, {-3.0f, 0.5f, 0}, kLabelTextSize);              // multiplication
    text(s, 9, *s.Math2, {-3.0f, -0.5f, 0}, kLabelTextSize);             // division
    text(s, 10, *s.Math2, {-4.5f, -2.3f, 0}, kLabelTextSize);            // easy
    text(s, 11, *s.Math2, {0, -2.3f, 0}, kLabelTextSize);                // normal
    text(s, 12, *s.Math2, {4.5f, -2.3f, 0}, kLabelTextSize);             // hard

    s.Loader = &s.scene.create("Loader");
    s.Loader->setActive(false);
    s.ContinueDugme = &s.scene.create("ContinueDugme", s.Loader);
    s.ContinueDugme->setLocalPosition({0, -3.0f, 0});
    s.continueText = &s.scene.create("continueText", s.ContinueDugme);
    s.continueText->addText().characterSize = kButtonTextSize;
}

}  // namespace menu

void buildMenuScene(eng::Scene& scene) {
    menu::MenuScene s{scene};
    // Build order is scene order, which is also the order of per-frame updates.
    menu::buildScreens(s);
    menu::buildTexts(s);

    menu::wireTexts(s);
}

}  // namespace scenes
