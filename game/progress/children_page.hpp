#pragma once
// The children page of the grown-up's corner (behind the parents' question,
// reached from the progress screen): a card for each child with their
// picture and name, and a button that adds one, up to kMaxChildren. A card
// opens the child's own page, where the name is changed, another picture
// chosen (the pictures of the other children cannot be), or the child
// removed after one question on a dimmed page (never offered for the only
// child). "Add a child" opens the same page empty.
//
// The name field takes typed text while the page shows (the platform's
// keyboard, input method or text box: Engine::startTextEntry), and has the
// keyboard's focus when the page opens; Enter there saves. The question
// before a removal opens with the focus on the answer that keeps the child. Every change
// goes through the list of children's own changes (children::ChildPrefs), as
// the driver's do; a name the name rules refuse is said in the grown-up's
// language and nothing is stored.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "children/child_prefs.hpp"
#include "eng/behaviour.hpp"
#include "eng/object.hpp"
#include "progress/children_texts.hpp"
#include "progress/column_line.hpp"

namespace progress {

class ChildrenPage : public eng::BehaviourOf<ChildrenPage> {
public:
    static constexpr std::string_view kClassName = "ChildrenPage";
    // The field takes a few characters past the longest name, so that a name
    // pasted whole is refused with the reason rather than cut.
    static constexpr std::size_t kFieldChars = children::kMaxNameLength + 8;

    // The list of children.
    eng::GameObject* Lista = nullptr;  // the cards, the add button and the title
    eng::GameObject* Naslov = nullptr;
    eng::GameObject* DugmeNazad = nullptr;
    eng::GameObject* NazadTekst = nullptr;
    std::vector<eng::GameObject*> DugmeDete;  // one card a child, kMaxChildren
    std::vector<eng::GameObject*> SlikaDeteta;  // the card's picture
    std::vector<eng::GameObject*> ImeDeteta;    // the card's name
    eng::GameObject* DugmeDodaj = nullptr;
    eng::GameObject* DodajTekst = nullptr;
    eng::GameObject* Napomena = nullptr;  // in the add button's place once the list is full

    // One child's page: a new child (dete 0) or the child `dete`.
    eng::GameObject* Strana = nullptr;
    eng::GameObject* StranaNaslov = nullptr;
    eng::GameObject* DugmeOtkazi = nullptr;
    eng::GameObject* OtkaziTekst = nullptr;
    eng::GameObject* SlikaNaslov = nullptr;
    std::vector<eng::GameObject*> DugmeSlika;  // every picture, kPictureCount
    std::vector<eng::GameObject*> MaskeSlika;  // over a picture another child has
    eng::GameObject* OkvirSlike = nullptr;     // around the picture chosen
    eng::GameObject* ImeNaslov = nullptr;
    eng::GameObject* DugmeIme = nullptr;  // the name field
    eng::GameObject* ImeTekst = nullptr;  // the name typed so far (or what to do when empty)
    eng::GameObject* Poruka = nullptr;    // why a name was refused
    eng::GameObject* DugmeSacuvaj = nullptr;
    eng::GameObject* SacuvajTekst = nullptr;
    eng::GameObject* DugmeUkloni = nullptr;
    eng::GameObject* UkloniTekst = nullptr;

    // The question before a child goes, on a dimmed page.
    eng::GameObject* PotvrdaUklanjanja = nullptr;
    eng::GameObject* UklanjanjeSlika = nullptr;
    eng::GameObject* UklanjanjeIme = nullptr;
    eng::GameObject* UklanjanjePitanje = nullptr;
    eng::GameObject* DugmeUkloniDa = nullptr;
    eng::GameObject* UkloniDaTekst = nullptr;
    eng::GameObject* DugmeUkloniNe = nullptr;
    eng::GameObject* UkloniNeTekst = nullptr;

    eng::GameObject* ProgressScreen = nullptr;  // the progress screen, shown again on the way back
    // The children on the device, which this page changes; null: a plain
    // store, whose one child cannot be changed.
    children::ChildPrefs* childList = nullptr;
    // Lines that begin at the reader's side of their column.
    using ColumnLine = progress::ColumnLine;
    std::vector<ColumnLine> ColumnLines;

    int dete = 0;     // whose page is open (0: a new child's)
    int slika = -1;   // the picture chosen on the page (-1: none yet)
    std::string ime;  // the name in the field

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void AddChild();             // opens the page of a new child
    void Promeni(int id);     // opens the page of the child `id`
    void IzaberiSliku(int picture);
    void SaveChild();           // adds or changes the child as the page shows
    void PitajUklanjanje();   // the question before the child goes
    void Ukloni();            // the child goes
    void ZatvoriStranu();     // back to the list, nothing stored

private:
    children::ChildPrefs* list() const { return childList; }
    void showList();
    void showPage();
    void showField();
    // The name field takes typing from the next frame on.
    void takeTyping();
    void setText(eng::GameObject* o, const std::string& s);
    void leave();
    const children::Child* child(int id) const;

    ChildTexts texts_;
    std::uint64_t ignoredRelease_ = 0;  // the frame whose pointer release is the saving Enter's
};

// Where a picture is found by the renderers: "animal_cat" and the others.
std::string pictureTexture(int picture);

// A child's name set on a text to fit `width` at no more than `size`: on one
// line where it fits at three quarters of `size` or more, else on two
// (screen_kit::fitOnCard).
void showName(eng::TextMesh& text, std::string_view name, float width, float size);

}  // namespace progress
