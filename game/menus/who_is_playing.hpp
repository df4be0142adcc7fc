#pragma once
// The "who is playing?" screen and the menu's corner picture of the child
// playing.
//
// The screen shows one big card per child, in the list's order: the child's
// animal, and their name under it when they have one, so that a child who
// cannot read yet finds themselves by the picture alone. The card of the
// child playing in this window has a gold rim (another window on the same
// store may play another child). Tapping a card makes that child the one
// playing, through ChildPrefs::use as the driver's request does, and goes on
// to the main menu. A switch to another child builds the menu anew, so every
// screen of it (the carousel, the settings, practice, the progress screen)
// starts from the new child's own progress. The back key returns to the menu
// unchanged; on the game's very first screen it quits, as the menu does
// there.
//
// With two or more children the game starts on this screen (the main menu
// opens it at its start, only in the first scene the game builds: coming
// back from a battle goes to the menu as before). With one child nothing of
// it shows, nor the corner picture: the game starts on the menu as it always
// did.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "children/child_prefs.hpp"
#include "eng/behaviour.hpp"
#include "eng/engine.hpp"
#include "eng/object.hpp"
#include "screen_kit/card_text.hpp"

namespace menus {

// Whether the game starts on the "who is playing?" screen now: two or more
// children on `list` (null: a plain store, one child), and the menu is the
// first scene the game built.
bool startsWithChoice(const eng::Engine& e, const children::ChildPrefs* list);

// Where card `i` of `count` stands on the screen: one row of up to four
// cards, two rows for more (the first row takes the odd one).
eng::Vec3 cardPlace(int i, int count);

// A name's lines fit its tag, at most the size of the menu's small labels;
// two lines stay a little smaller, so that both fit the tag's height.
inline constexpr screen_kit::CardRoom kNameRoom{3.4f, 0.5f, 0.34f, 0.34f};

class WhoIsPlaying : public eng::BehaviourOf<WhoIsPlaying> {
public:
    static constexpr std::string_view kClassName = "WhoIsPlaying";
    static constexpr const char* kKartica = "child_card";
    static constexpr const char* kTekucaKartica = "child_card_current";

    // The cards, as many as children may be on the list; those without a
    // child stay hidden.
    std::vector<eng::GameObject*> DugmeIgrac;
    std::vector<eng::GameObject*> SlikaIgraca;  // each card's animal
    std::vector<eng::GameObject*> PlocicaImena;  // each card's name tag, hidden for no name
    std::vector<eng::GameObject*> ImeIgraca;     // the name on it
    eng::GameObject* PrviEkran = nullptr;       // the main menu
    eng::GameObject* PlocicaNaslova = nullptr;  // the title's tag, as wide as the title
    eng::GameObject* Naslov = nullptr;          // the title, "Who is playing?"
    // A press began while this screen was running and is not released yet.
    bool pritiso = false;
    // Opened from the menu's corner: the back key returns there.
    bool izMenija = false;
    // The child on each card shown, in card order.
    std::vector<int> deca;
    // The children on the device; null: a plain store, one child.
    children::ChildPrefs* childList = nullptr;

    void start() override;
    void onEnable() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    // Lays the cards out for the children now on the list.
    void Show();
    // Child `id` plays; on to the main menu. A refused switch is logged and
    // the screen stays.
    void Choose(int id);

private:
    void backToMenu();
};

// The picture of the child playing in this window in the top left corner of
// the main menu, kept there on every screen shape; with fewer than two
// children it neither shows nor takes taps. Tapping it opens the "who is
// playing?" screen. It reads the list as it shows and when the list changes
// (a grown-up adds a child, another window removes one), not every frame.
class ChildCorner : public eng::BehaviourOf<ChildCorner> {
public:
    static constexpr std::string_view kClassName = "ChildCorner";
    // How far the picture's edge stays inside the screen's corner.
    static constexpr float kOdIvice = 0.3f;

    eng::GameObject* DugmeWhoIsPlaying = nullptr;  // the picture's button (this object)
    eng::GameObject* SlikaUUglu = nullptr;   // the animal on it
    eng::GameObject* WhoIsPlaying = nullptr;       // the "who is playing?" screen
    eng::GameObject* PrviEkran = nullptr;    // the main menu
    bool pritiso = false;
    // The children on the device; null: a plain store, one child.
    const children::ChildPrefs* childList = nullptr;

    void start() override;
    void onEnable() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    // Shows the playing child's picture, or nothing with one child, and puts
    // it in the corner.
    void Osvezi();

private:
    void place();
    std::uint64_t shownChanges_ = 0;  // the list's changes when last shown
};

}  // namespace menus
