// The settings screen: the General and Math tabs with their panels, the
// toggles with their crosses, the difficulty buttons with their masks, the
// language button, and the back button.

#include <string>

#include "eng/object.hpp"
#include "hit_area.hpp"
#include "menu/menu_sections.hpp"
#include "menus/settings.hpp"
#include "layout/title_room.hpp"

namespace scenes::menu {

namespace {
constexpr float kFront = -0.5f;  // controls and labels, in front of both panels
constexpr float kCard = -0.3f;   // the General tab's cards, between the panel and its controls
constexpr eng::Vec3 kOnButton{0, 0, -0.1f};
constexpr float kTitleText = 0.9f;
constexpr float kLabelText = 0.55f;
constexpr float kSmallText = 0.5f;
// Both tab panels, centred on the screen; their ruled sheet is 13.7 units
// wide, from y = 1.35 down to y = -3.94 on the General panel in front (the
// Math panel stands 0.12 lower). Each panel's folder tab stands under its own
// tab button: the picture's tab is on its left, so the Math panel is mirrored.
constexpr eng::Vec2 kPanel{15.0f, 7.0f};
constexpr eng::Vec2 kTab{3.6f, 1.0f};
constexpr float kTabY = 3.0f;
constexpr float kTabX = 2.0f;  // the General tab left of the middle, the Math tab right of it
constexpr eng::Vec2 kToggle{1.0f, 1.0f};
constexpr eng::Vec2 kCross{0.9f, 0.9f};
constexpr eng::Vec2 kIcon{0.9f, 0.9f};

// The Math tab: the toggles' labels and toggles in the first three rows, the
// difficulty buttons in the last, in the middle of the Math panel's sheet
// (1.23 down to -4.06), a fifth of a unit clear of its edges.
constexpr float kLabelX = -1.0f;
constexpr float kToggleX = 4.5f;
constexpr float kRowY[4] = {0.535f, -0.765f, -2.065f, -3.365f};
constexpr eng::Vec2 kDifficulty{3.2f, 1.0f};
constexpr float kDifficultyY = kRowY[3];
constexpr float kDifficultyX[3] = {-3.5f, 0.0f, 3.5f};

// The General tab: five settings on cards a fingertip and more high, two to a
// row (sound effects and music, vibration and read aloud) and the language on
// its own in the middle below them. A card is its setting's hit area: a tap
// anywhere on it, on the icon, the label or the toggle, switches it.
constexpr eng::Vec2 kCell{6.6f, 1.65f};
constexpr float kCellX = 3.4f;  // the left column's cards at -kCellX, the right one's at kCellX
constexpr float kCellY[3] = {0.455f, -1.295f, -3.045f};
constexpr float kCellLabelText = 0.5f;
// Where a card's parts stand, from its middle.
constexpr float kCellIconX = -2.65f;
constexpr float kCellToggleX = 2.6f;
constexpr float kCellLabelX = -0.05f;
// The language card: its label on the left, its button on the right.
constexpr eng::Vec2 kLanguageButton{3.4f, 1.0f};
constexpr float kLanguageLabelX = -1.75f;
constexpr float kLanguageButtonX = 1.35f;
// Where read aloud cannot be had, its note stands below its label, which
// moves up to make room; the toggle is not shown.
constexpr float kNoteText = 0.32f;
constexpr float kNoteY = -0.55f;

struct Control {
    eng::GameObject* button;  // what the tap hits
    eng::GameObject* overlay;  // its cross or mask
};

// A toggle row of the Math tab: the label of a loader slot, and the toggle
// with its cross over it.
Control toggleRow(MenuScene& s, eng::GameObject& tab, float y, std::size_t slot, std::string toggleName,
                  std::string crossName) {
    slotText(s, slot, tab, {kLabelX, y, kFront}, kLabelText);
    auto& toggle = button(s, std::move(toggleName), &tab, {kToggleX, y, kFront}, kToggle, "toggle_box");
    auto& cross = sprite(s, std::move(crossName), &toggle, kOnButton, kCross, "icon_cross");
    cross.setActive(false);
    s.clickButtons.push_back(&toggle);
    return {&toggle, &cross};
}

// A card of the General tab at `at` (its middle), and the hit area of its
// button: the whole card.
void card(MenuScene& s, eng::GameObject& tab, eng::Vec2 at, eng::Vec2 size) {
    sprite(s, "Kartica", &tab, {at.x, at.y, kCard}, size, "settings_card");
}
void wholeCardTaps(eng::GameObject& b, eng::Vec2 at, eng::Vec2 size) {
    eng::BoxCollider& c = *b.collider();
    c.size.x = size.x;
    c.size.y = size.y;
    c.center.x = at.x - b.localPosition().x;
    c.center.y = at.y - b.localPosition().y;
}

// A setting's card: its icon, the label of a loader slot, and the toggle
// with its cross over it.
Control toggleCard(MenuScene& s, eng::GameObject& tab, eng::Vec2 at, std::size_t slot, std::string icon,
                   std::string toggleName, std::string crossName) {
    card(s, tab, at, kCell);
    sprite(s, "Ikona", &tab, {at.x + kCellIconX, at.y, kFront}, kIcon, std::move(icon));
    slotText(s, slot, tab, {at.x + kCellLabelX, at.y, kFront}, kCellLabelText);
    auto& toggle = button(s, std::move(toggleName), &tab, {at.x + kCellToggleX, at.y, kFront}, kToggle, "toggle_box");
    auto& cross = sprite(s, std::move(crossName), &toggle, kOnButton, kCross, "icon_cross");
    cross.setActive(false);
    wholeCardTaps(toggle, at, kCell);
    s.clickButtons.push_back(&toggle);
    return {&toggle, &cross};
}

// A difficulty button with its label and its mask, shown while it is not the
// chosen difficulty.
Control difficultyButton(MenuScene& s, eng::GameObject& tab, float x, std::size_t slot, std::string name,
                     std::string mask, bool masked) {
    auto& b = button(s, std::move(name), &tab, {x, kDifficultyY, kFront}, kDifficulty, "button_wide");
    slotText(s, slot, b, kOnButton, kLabelText);
    auto& m = sprite(s, std::move(mask), &b, {0, 0, -0.2f}, kDifficulty, "difficulty_mask");
    m.setActive(masked);
    s.clickButtons.push_back(&b);
    return {&b, &m};
}
}  // namespace

void buildSettings(MenuScene& s) {
    s.Settings = &s.scene.create("Settings");
    s.Settings->setActive(false);
    auto& set = s.Settings->addBehaviour<menus::Settings>();

    slotText(s, 16, *s.Settings, {0, 4.3f, kFront}, kTitleText, true).addBehaviour<::layout::TitleOverTheBoard>();
    set.DugmeBack = &button(s, "DugmeBack", s.Settings, {-6.9f, 4.3f, kFront}, {3.2f, 1.0f}, "button_wide");
    keepUnderTheTop(*set.DugmeBack);
    slotText(s, 2, *set.DugmeBack, kOnButton, kSmallText);

    // The General tab starts in front.
    set.TablaMath = &sprite(s, "TablaMath", s.Settings, menus::Settings::kMathBack, kPanel, "tab_panel");
    set.TablaMath->setLocalScale({-1, 1, 1});
    set.TablaGeneral = &sprite(s, "TablaGeneral", s.Settings, menus::Settings::kGeneralFront, kPanel, "tab_panel");
    set.DugmeGeneral = &button(s, "DugmeGeneral", s.Settings, {-kTabX, kTabY, kFront}, kTab, "button_wide");
    slotText(s, 3, *set.DugmeGeneral, kOnButton, kLabelText, true);
    set.DugmeMath = &button(s, "DugmeMath", s.Settings, {kTabX, kTabY, kFront}, kTab, "button_wide");
    slotText(s, 4, *set.DugmeMath, kOnButton, kLabelText, true);
    s.clickButtons.push_back(set.DugmeBack);
    s.clickButtons.push_back(set.DugmeGeneral);
    s.clickButtons.push_back(set.DugmeMath);

    s.General1 = &s.scene.create("General1", s.Settings);
    set.General1 = s.General1;
    eng::GameObject& general = *s.General1;
    Control sound = toggleCard(s, general, {-kCellX, kCellY[0]}, 13, "icon_sound", "DugmeSoundEff", "IksicSoundEffects");
    set.DugmeSoundEff = s.DugmeSoundEff = sound.button;
    set.IksicSoundEffects = s.IksicSoundEffects = sound.overlay;
    Control music = toggleCard(s, general, {kCellX, kCellY[0]}, 14, "icon_music", "DugmeMusic", "IksicMusic");
    set.DugmeMusic = s.DugmeMusic = music.button;
    set.IksicMusic = s.IksicMusic = music.overlay;
    Control vibration =
        toggleCard(s, general, {-kCellX, kCellY[1]}, 6, "icon_vibration", "DugmeVibration", "IksicVibration");
    set.DugmeVibration = vibration.button;
    set.IksicVibration = vibration.overlay;

    // Read aloud: its texts are not loader slots; the settings fill them.
    const eng::Vec2 glasno{kCellX, kCellY[1]};
    card(s, general, glasno, kCell);
    sprite(s, "Ikona", &general, {glasno.x + kCellIconX, glasno.y, kFront}, kIcon, "icon_read_aloud");
    set.tekstGlasno = &s.scene.create("tekstGlasno", &general);
    set.tekstGlasno->setLocalPosition({glasno.x + kCellLabelX, glasno.y, kFront});
    set.tekstGlasno->addText().characterSize = kCellLabelText;
    set.DugmeGlasno =
        &button(s, "DugmeGlasno", &general, {glasno.x + kCellToggleX, glasno.y, kFront}, kToggle, "toggle_box");
    set.IksicGlasno = &sprite(s, "IksicGlasno", set.DugmeGlasno, kOnButton, kCross, "icon_cross");
    wholeCardTaps(*set.DugmeGlasno, glasno, kCell);
    s.clickButtons.push_back(set.DugmeGlasno);
    set.napomenaGlasno = &s.scene.create("napomenaGlasno", &general);
    set.napomenaGlasno->setLocalPosition({glasno.x + kCellLabelX, glasno.y + kNoteY, kFront});
    set.napomenaGlasno->addText().characterSize = kNoteText;
    set.napomenaGlasno->setActive(false);

    // The language: a tap on its card steps to the next one.
    const eng::Vec2 language{0, kCellY[2]};
    card(s, general, language, kCell);
    slotText(s, 15, general, {language.x + kLanguageLabelX, language.y, kFront}, kCellLabelText);
    set.DugmeJezik = &button(s, "DugmeJezik", &general, {language.x + kLanguageButtonX, language.y, kFront},
                             kLanguageButton, "button_wide");
    set.imejezikatext = &s.scene.create("imejezikatext", set.DugmeJezik);
    set.imejezikatext->setLocalPosition(kOnButton);
    set.imejezikatext->addText().characterSize = kSmallText;
    wholeCardTaps(*set.DugmeJezik, language, kCell);
    s.clickButtons.push_back(set.DugmeJezik);

    s.Math2 = &s.scene.create("Math2", s.Settings);
    s.Math2->setActive(false);
    set.Math2 = s.Math2;
    Control sub = toggleRow(s, *s.Math2, kRowY[0], 7, "DugmeSubstraction", "IksicSubstraction");
    set.DugmeSubstraction = sub.button;
    set.IksicSubstraction = sub.overlay;
    Control mul = toggleRow(s, *s.Math2, kRowY[1], 8, "DugmeMultiplication", "IksicMultiplication");
    set.DugmeMultiplication = mul.button;
    set.IksicMultiplication = mul.overlay;
    Control div = toggleRow(s, *s.Math2, kRowY[2], 9, "DugmeDivision", "IksicDivision");
    set.DugmeDivision = div.button;
    set.IksicDivision = div.overlay;
    // The scene starts with easy chosen, as on a fresh installation.
    Control easy = difficultyButton(s, *s.Math2, kDifficultyX[0], 10, "DugmeEasy", "MaskaEasy", false);
    set.DugmeEasy = easy.button;
    set.MaskaEasy = easy.overlay;
    Control normal = difficultyButton(s, *s.Math2, kDifficultyX[1], 11, "DugmeNormal", "MaskaNormal", true);
    set.DugmeNormal = normal.button;
    set.MaskaNormal = normal.overlay;
    Control hard = difficultyButton(s, *s.Math2, kDifficultyX[2], 12, "DugmeHard", "MaskaHard", true);
    set.DugmeHard = hard.button;
    set.MaskaHard = hard.overlay;
    for (eng::GameObject* difficulty : {set.DugmeEasy, set.DugmeNormal, set.DugmeHard})
        stackHitAreas({set.DugmeSubstraction, set.DugmeMultiplication, set.DugmeDivision, difficulty});
}

void wireSettings(MenuScene& s) {
    auto* set = s.Settings->getBehaviour<menus::Settings>();
    set->PrvaSlika = s.PrviEkran;
    set->Parser = s.Parser;
}

}  // namespace scenes::menu
