#pragma once
// The menu scene's content, built in sections like the battle scene: each
// section first creates its objects and records here the ones other sections
// need, then every section sets the references that cross sections.
//
// Object names: an object that a behaviour's field refers to is named after
// that field; where the game looks an object up by name ("HolderNivoi",
// "Katanac") that name wins; where several fields point at one object, the
// field of the earliest subsystem names it (the main menu's root is
// "PrviEkran", the music label "Tekstovi15", the settings screen's sound
// buttons "DugmeSoundEff" and "DugmeMusic"); array elements are the field name
// followed by the 1-based index; an object that only carries a behaviour is
// named after the behaviour's class.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "eng/math.hpp"
#include "eng/scene.hpp"
#include "scenes.hpp"

namespace scenes::menu {

// The width the menu's screens are laid out across, the 16:9 view.
inline constexpr float kLayoutWidth = 17.8f;
// The menu background: the 16:9 hallway with bleed on every side, so that it
// covers 4:3 (and 5:4) as it is, every screen narrower than 2:1 as it is, and
// grown by 1.21 every screen up to 2.44:1.
inline constexpr eng::Vec2 kBackgroundSize{20.22f, 14.3f};

struct MenuScene {
    eng::Scene& scene;
    // The children on the device and their answers, for the behaviours that
    // show or change them.
    const GameServices& services;

    // Screens. Only the main menu shows at start.
    eng::GameObject* PrviEkran = nullptr;  // the main menu's root
    eng::GameObject* Nivoi = nullptr;      // the level carousel's root
    eng::GameObject* SwipeObj = nullptr;   // carries the carousel behaviour
    eng::GameObject* Settings = nullptr;   // the settings screen's root
    eng::GameObject* General1 = nullptr;   // settings contents of the General tab
    eng::GameObject* Math2 = nullptr;      // settings contents of the Math tab
    eng::GameObject* Loader = nullptr;     // the loading overlay
    eng::GameObject* DugmeRoditelji = nullptr;     // "For parents" on the settings screen
    eng::GameObject* ParentGate = nullptr;  // the parents' question
    eng::GameObject* ProgressScreen = nullptr;           // the progress screen's root
    eng::GameObject* ProgramSheet = nullptr;       // the practice program's sheet, on the progress screen
    eng::GameObject* ChildPicker = nullptr;        // the progress screen's choice of child
    eng::GameObject* ChildrenPage = nullptr;               // the children page's root
    eng::GameObject* ContinueDugme = nullptr;
    eng::GameObject* WhoIsPlaying = nullptr;       // the "who is playing?" screen's root
    eng::GameObject* DugmeWhoIsPlaying = nullptr;  // the menu's corner picture of the child playing

    eng::GameObject* menuAudio = nullptr;  // carries the menu audio
    // Buttons that click when tapped (the menu audio's list).
    std::vector<eng::GameObject*> clickButtons{};
    eng::GameObject* DugmeSoundEff = nullptr;
    eng::GameObject* DugmeMusic = nullptr;
    eng::GameObject* IksicSoundEffects = nullptr;
    eng::GameObject* IksicMusic = nullptr;

    // The 19 text objects that the menu's text loader fills, by slot:
    //  0 play, 1 settings button, 2 back to the main menu, 3 General tab,
    //  4 Math tab, 5 how to play, 6 vibration, 7 subtraction,
    //  8 multiplication, 9 division, 10 easy, 11 normal, 12 hard,
    //  13 sound effects, 14 music (also the menu audio's music label),
    //  15 language, 16 settings title, 17 practice, 18 "who is playing?".
    std::array<eng::GameObject*, 19> Tekstovi{};
    eng::GameObject* continueText = nullptr;  // the Continue button's label

    // The menu's text loader object; set it before buildMenuContent so that
    // the settings screen's language button reaches it.
    eng::GameObject* Parser = nullptr;
    eng::GameObject* Jezik = nullptr;  // carries the language behaviour
};

// The text loader and the language behaviour: built before the screens (so
// that the settings screen reaches the loader), wired after them (so that
// the loader finds every text object).
void buildTexts(MenuScene& s);
void wireTexts(MenuScene& s);

// Builds every screen of the menu and its audio, then wires them.
void buildMenuContent(MenuScene& s);

// Each section: build, then wire. Build order is scene order.
void buildMainMenu(MenuScene& s);
void wireMainMenu(MenuScene& s);
void buildCarousel(MenuScene& s);
void wireCarousel(MenuScene& s);
void buildSettings(MenuScene& s);
void wireSettings(MenuScene& s);
void buildProgress(MenuScene& s);
// The practice program beside the progress screen's grid, and its sheet (from buildProgress).
void buildProgramSheet(MenuScene& s);
void wireProgramSheet(MenuScene& s);
// Where the progress screen's objects stand on a phone, and those only a phone shows (from buildProgress).
void buildProgressOnPhone(MenuScene& s);
void wireProgress(MenuScene& s);
void buildChildren(MenuScene& s);
void wireChildren(MenuScene& s);
void buildWhoIsPlaying(MenuScene& s);
void wireWhoIsPlaying(MenuScene& s);
void buildMenuAudio(MenuScene& s);
void wireMenuAudio(MenuScene& s);

// Scene parts shared by the sections. Positions are local to the parent.
eng::GameObject& sprite(MenuScene& s, std::string name, eng::GameObject* parent, eng::Vec3 at, eng::Vec2 size,
                        std::string texture);
// A sprite with a collider that ray casts hit: its size, grown to the smallest
// hit area (hit_area.hpp) where the picture is smaller.
eng::GameObject& button(MenuScene& s, std::string name, eng::GameObject* parent, eng::Vec3 at, eng::Vec2 size,
                        std::string texture);
// The text object of a loader slot, named "Tekstovi" + (slot + 1).
eng::GameObject& slotText(MenuScene& s, std::size_t slot, eng::GameObject& parent, eng::Vec3 at, float size,
                          bool bold = false);

}  // namespace scenes::menu
