// The settings screen: the General and Math tabs with their panels, the
// toggles with their crosses, the difficulty buttons with their masks, the
// language button, and the back button.

#include <string>

#include "eng/object.hpp"
#include "hit_area.hpp"
#include "menu/menu_sections.hpp"
#include "menus/settings.hpp"

namespace scenes::menu {

namespace {
constexpr float kFront = -0.5f;  // controls and labels, in front of both panels
constexpr eng::Vec3 kOnButton{0, 0, -0.1f};
constexpr float kTitleText = 0.9f;
constexpr float kLabelText = 0.55f;
constexpr float kSmallText = 0.5f;
constexpr eng::Vec2 kPanel{13.0f, 7.0f};
constexpr eng::Vec2 kTab{3.6f, 1.0f};
constexpr float kTabY = 3.0f;
constexpr eng::Vec2 kToggle{1.0f, 1.0f};
constexpr eng::Vec2 kCross{0.9f, 0.9f};
constexpr eng::Vec2 kIcon{0.9f, 0.9f};
// The tab panels are centred on x = 1; so are the rows on them.
constexpr float kIconX = -3.2f;
constexpr float kLabelX = 0.0f;
constexpr float kToggleX = 5.5f;
// Both tabs' rows: the Math tab's toggles in the first three, its difficulty
// buttons in the last.
constexpr float kRowY[4] = {0.8f, -0.5f, -1.8f, -3.1f};
// The General tab has a row more, read aloud after music, so its rows stand
// closer: vibration, sound, music, read aloud, language.
constexpr float kGeneralRowY[5] = {0.8f, -0.25f, -1.3f, -2.35f, -3.4f};
constexpr float kNoteText = 0.35f;
// The note where the read-aloud toggle would be ends at the toggle's right
// edge, so a long one grows towards the label.
constexpr float kNoteRight = 6.0f;
constexpr eng::Vec2 kDifficulty{3.2f, 1.0f};
constexpr float kDifficultyY = kRowY[3];

struct Control {
    eng::GameObject* button;  // what the tap hits
    eng::GameObject* overlay;  // its cross or mask
};

// A toggle row: an optional icon, the label of a loader slot, and the toggle
// with its cross over it.
Control toggleRow(MenuScene& s, eng::GameObject& tab, float y, std::size_t slot, std::string icon,
              std::string toggleName, std::string crossName) {
    if (!icon.empty()) sprite(s, "Ikona", &tab, {kIconX, y, kFront}, kIcon, std::move(icon));
    slotText(s, slot, tab, {kLabelX, y, kFront}, kLabelText);
    auto& toggle = button(s, std::move(toggleName), &tab, {kToggleX, y, kFront}, kToggle, "toggle_box");
    auto& cross = sprite(s, std::move(crossName), &toggle, kOnButton, kCross, "icon_cross");
    cross.setActive(false);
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

    slotText(s, 16, *s.Settings, {0, 4.3f, kFront}, kTitleText, true);
    set.DugmeBack = &button(s, "DugmeBack", s.Settings, {-6.9f, 4.3f, kFront}, {3.2f, 1.0f}, "button_wide");
    keepUnderTheTop(*set.DugmeBack);
    slotText(s, 2, *set.DugmeBack, kOnButton, kSmallText);

    // The General tab starts in front.
    set.TablaMath = &sprite(s, "TablaMath", s.Settings, menus::Settings::kMathBack, kPanel, "tab_panel");
    set.TablaGeneral = &sprite(s, "TablaGeneral", s.Settings, menus::Settings::kGeneralFront, kPanel, "tab_panel");
    set.DugmeGeneral = &button(s, "DugmeGeneral", s.Settings, {-1.0f, kTabY, kFront}, kTab, "button_wide");
    slotText(s, 3, *set.DugmeGeneral, kOnButton, kLabelText, true);
    set.DugmeMath = &button(s, "DugmeMath", s.Settings, {3.0f, kTabY, kFront}, kTab, "button_wide");
    slotText(s, 4, *set.DugmeMath, kOnButton, kLabelText, true);
    s.clickButtons.push_back(set.DugmeBack);
    s.clickButtons.push_back(set.DugmeGeneral);
    s.clickButtons.push_back(set.DugmeMath);

    s.General1 = &s.scene.create("General1", s.Settings);
    set.General1 = s.General1;
    Control vibration = toggleRow(s, *s.General1, kGeneralRowY[0], 6, "icon_vibration", "DugmeVibration", "IksicVibration");
    set.DugmeVibration = vibration.button;
    set.IksicVibration = vibration.overlay;
    Control sound = toggleRow(s, *s.General1, kGeneralRowY[1], 13, "icon_sound", "DugmeSoundEff", "IksicSoundEffects");
    set.DugmeSoundEff = s.DugmeSoundEff = sound.button;
    set.IksicSoundEffects = s.IksicSoundEffects = sound.overlay;
    Control music = toggleRow(s, *s.General1, kGeneralRowY[2], 14, "icon_music", "DugmeMusic", "IksicMusic");
    set.DugmeMusic = s.DugmeMusic = music.button;
    set.IksicMusic = s.IksicMusic = music.overlay;
    // Read aloud: its texts are not loader slots; the settings fill them.
    const float glasnoY = kGeneralRowY[3];
    sprite(s, "Ikona", s.General1, {kIconX, glasnoY, kFront}, kIcon, "icon_read_aloud");
    set.tekstGlasno = &s.scene.create("tekstGlasno", s.General1);
    set.tekstGlasno->setLocalPosition({kLabelX, glasnoY, kFront});
    set.tekstGlasno->addText().characterSize = kLabelText;
    set.DugmeGlasno = &button(s, "DugmeGlasno", s.General1, {kToggleX, glasnoY, kFront}, kToggle, "toggle_box");
    set.IksicGlasno = &sprite(s, "IksicGlasno", set.DugmeGlasno, kOnButton, kCross, "icon_cross");
    s.clickButtons.push_back(set.DugmeGlasno);
    set.napomenaGlasno = &s.scene.create("napomenaGlasno", s.General1);
    set.napomenaGlasno->setLocalPosition({kNoteRight, glasnoY, kFront});
    eng::TextMesh& note = set.napomenaGlasno->addText();
    note.characterSize = kNoteText;
    note.anchor = eng::TextAnchor::Right;
    set.napomenaGlasno->setActive(false);
    slotText(s, 15, *s.General1, {kLabelX, kGeneralRowY[4], kFront}, kLabelText);
    set.DugmeJezik =
        &button(s, "DugmeJezik", s.General1, {kToggleX - 0.5f, kGeneralRowY[4], kFront}, {3.4f, 1.0f}, "button_wide");
    set.imejezikatext = &s.scene.create("imejezikatext", set.DugmeJezik);
    set.imejezikatext->setLocalPosition(kOnButton);
    set.imejezikatext->addText().characterSize = kSmallText;
    s.clickButtons.push_back(set.DugmeJezik);
    // Five rows stand too close for a fingertip's height each, even stacked:
    // each row's label and button take its taps together.
    wholeRowHitAreas({set.DugmeVibration, set.DugmeSoundEff, set.DugmeMusic, set.DugmeGlasno, set.DugmeJezik},
                     kIconX - kIcon.x / 2, kToggleX + kToggle.x / 2);

    s.Math2 = &s.scene.create("Math2", s.Settings);
    s.Math2->setActive(false);
    set.Math2 = s.Math2;
    Control sub = toggleRow(s, *s.Math2, kRowY[0], 7, "", "DugmeSubstraction", "IksicSubstraction");
    set.DugmeSubstraction = sub.button;
    set.IksicSubstraction = sub.overlay;
    Control mul = toggleRow(s, *s.Math2, kRowY[1], 8, "", "DugmeMultiplication", "IksicMultiplication");
    set.DugmeMultiplication = mul.button;
    set.IksicMultiplication = mul.overlay;
    Control div = toggleRow(s, *s.Math2, kRowY[2], 9, "", "DugmeDivision", "IksicDivision");
    set.DugmeDivision = div.button;
    set.IksicDivision = div.overlay;
    // The scene starts with easy chosen, as on a fresh installation.
    Control easy = difficultyButton(s, *s.Math2, -2.5f, 10, "DugmeEasy", "MaskaEasy", false);
    set.DugmeEasy = easy.button;
    set.MaskaEasy = easy.overlay;
    Control normal = difficultyButton(s, *s.Math2, 1.0f, 11, "DugmeNormal", "MaskaNormal", true);
    set.DugmeNormal = normal.button;
    set.MaskaNormal = normal.overlay;
    Control hard = difficultyButton(s, *s.Math2, 4.5f, 12, "DugmeHard", "MaskaHard", true);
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
