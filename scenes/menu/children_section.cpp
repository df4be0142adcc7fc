// The grown-up's corner for children: the choice of child at the top of the
// progress screen with its sheet, and the children page with a child's own
// page and the question before a child is removed.

#include <string>

#include "children/pictures.hpp"
#include "children/roster.hpp"
#include "eng/object.hpp"
#include "hit_area.hpp"
#include "menu/menu_sections.hpp"
#include "menu/parents_parts.hpp"
#include "progress/child_picker.hpp"
#include "progress/children_page.hpp"
#include "progress/progress_screen.hpp"
#include "layout/title_room.hpp"

namespace scenes::menu {

namespace {
using namespace parents;

constexpr eng::Color kCard{0.88f, 0.93f, 0.99f, 1};
constexpr eng::Color kEdge{0.19f, 0.37f, 0.70f, 1};
constexpr eng::Color kChosen{0.98f, 0.72f, 0.15f, 1};

// A plain button: a pale card in a blue edge, taking taps over its card.
eng::GameObject& card(MenuScene& s, const std::string& name, eng::GameObject* parent, eng::Vec3 at, eng::Vec2 size) {
    // The card is the button itself, so the collider lies on it and not on the edge made below.
    eng::GameObject& b = button(s, name, parent, at, size, "");
    b.renderer()->color = kCard;
    auto& edge = s.scene.create(name + "Ivica", &b);
    edge.setLocalPosition({0, 0, 0.05f});
    // 0.12 more in each direction leaves a rim of 0.06 on every side; the edge stands 0.05 behind
    // the card, so only that rim shows.
    edge.addRenderer().size = {size.x + 0.12f, size.y + 0.12f};
    edge.renderer()->color = kEdge;
    s.clickButtons.push_back(&b);
    return b;
}

// A frame that stands behind the button it marks (moved there by the behaviour).
eng::GameObject& chosenFrame(MenuScene& s, const std::string& name, eng::GameObject* parent, eng::Vec2 size, float z) {
    auto& f = s.scene.create(name, parent);
    // Only the depth counts here: z must stay behind the buttons to be marked, while x and y are
    // start values.
    f.setLocalPosition({0, 0, z});
    f.addRenderer().size = size;
    f.renderer()->color = kChosen;
    return f;
}

void buildPicker(MenuScene& s) {
    auto& n = *s.ProgressScreen->getBehaviour<progress::ProgressScreen>();
    // The title moves right, making room for the child's button beside the back button.
    if (n.Naslov) n.Naslov->setLocalPosition({1.2f, kTopY, kFront});

    auto& holder = s.scene.create("ChildPicker", s.ProgressScreen);
    s.ChildPicker = &holder;
    auto& p = holder.addBehaviour<progress::ChildPicker>();
    p.DugmeDete = &card(s, "DugmeDete", &holder, {-3.55f, kTopY, kFront}, {3.3f, 1.0f});
    keepUnderTheTop(*p.DugmeDete);
    p.DeteSlika = &sprite(s, "DeteSlika", p.DugmeDete, {-1.15f, 0, -0.1f}, {0.85f, 0.85f}, "animal_cat");
    p.DeteIme = &text(s, "DeteIme", p.DugmeDete, {0.45f, 0, -0.1f}, 0.36f, eng::TextAnchor::Center, true);

    p.Tabla = &s.scene.create("IzborTabla", &holder);
    p.Tabla->setActive(false);
    eng::GameObject* sheetRoot = p.Tabla;
    dialogSheet(s, "Izbor", sheetRoot, {13.0f, 8.7f});
    p.Naslov = &text(s, "IzborNaslov", sheetRoot, {0, 3.25f, -2.0f}, 0.5f, eng::TextAnchor::Center, true);
    p.OkvirIzbora = &chosenFrame(s, "OkvirIzbora", sheetRoot, {2.05f, 2.05f}, -1.9f);
    for (int i = 0; i < children::kMaxChildren; ++i) {
        const float x = -4.5f + 3.0f * static_cast<float>(i % 4), y = 1.9f - 2.6f * static_cast<float>(i / 4);
        auto& b = button(s, "DugmeIzbor" + std::to_string(i + 1), sheetRoot, {x, y, -2.0f}, {1.8f, 1.8f}, "animal_cat");
        s.clickButtons.push_back(&b);
        p.DugmeIzbor.push_back(&b);
        p.IzborIme.push_back(&text(s, "IzborIme" + std::to_string(i + 1), sheetRoot, {x, y - 1.2f, -2.0f}, 0.32f));
    }
    p.DugmeChildrenPage = &labelled(s, "DugmeChildrenPage", sheetRoot, {-2.6f, -3.3f, -2.0f}, {4.4f, 1.0f}, 0.4f, &p.ChildrenPageText);
    p.DugmeZatvori = &labelled(s, "DugmeZatvori", sheetRoot, {2.6f, -3.3f, -2.0f}, {3.6f, 1.0f}, 0.4f, &p.ZatvoriTekst);
}

void buildList(MenuScene& s, progress::ChildrenPage& d, eng::GameObject* root) {
    d.Lista = &s.scene.create("ChildrenList", root);
    eng::GameObject* list = d.Lista;
    d.Naslov = &text(s, "ChildrenTitle", list, {0, kTopY, kFront}, 0.8f, eng::TextAnchor::Center, true);
    d.Naslov->addBehaviour<::layout::TitleOverTheBoard>();
    d.DugmeNazad = &labelled(s, "ChildrenPageBack", list, {-6.9f, kTopY, kFront}, kCornerButton, 0.45f, &d.NazadTekst);
    keepUnderTheTop(*d.DugmeNazad);
    // Two rows of four cards, a child's picture over their name.
    for (int i = 0; i < children::kMaxChildren; ++i) {
        const float x = -5.55f + 3.7f * static_cast<float>(i % 4), y = 1.75f - 3.2f * static_cast<float>(i / 4);
        auto& c = card(s, "DugmeDete" + std::to_string(i + 1), list, {x, y, kFront}, {3.4f, 2.9f});
        d.DugmeDete.push_back(&c);
        d.SlikaDeteta.push_back(&sprite(s, "SlikaDeteta" + std::to_string(i + 1), &c, {0, 0.35f, -0.1f}, {1.9f, 1.9f},
                                        "animal_cat"));
        d.ImeDeteta.push_back(&text(s, "ImeDeteta" + std::to_string(i + 1), &c, {0, -1.0f, -0.1f}, 0.36f,
                                    eng::TextAnchor::Center, true));
    }
    d.DugmeDodaj = &labelled(s, "DugmeDodaj", list, {0, -4.2f, kFront}, {4.6f, 1.0f}, 0.4f, &d.DodajTekst);
    d.Napomena = &text(s, "ChildrenNote", list, {0, -4.2f, kFront}, 0.32f);
}

void buildPage(MenuScene& s, progress::ChildrenPage& d, eng::GameObject* root) {
    d.Strana = &s.scene.create("StranaDeteta", root);
    d.Strana->setActive(false);
    eng::GameObject* page = d.Strana;
    d.StranaNaslov = &text(s, "StranaNaslov", page, {0, kTopY, kFront}, 0.7f, eng::TextAnchor::Center, true);
    d.StranaNaslov->addBehaviour<::layout::TitleOverTheBoard>();
    d.DugmeOtkazi = &labelled(s, "DugmeOtkazi", page, {-6.9f, kTopY, kFront}, kCornerButton, 0.45f, &d.OtkaziTekst);
    keepUnderTheTop(*d.DugmeOtkazi);
    constexpr float kLeft = -8.0f, kRight = 8.0f;
    d.SlikaNaslov = &text(s, "SlikaNaslov", page, {kLeft, 3.2f, kFront}, 0.36f, eng::TextAnchor::Left, true);
    // Seven pictures a row, a fingertip apart; the chosen one in a frame.
    d.OkvirSlike = &chosenFrame(s, "OkvirSlike", page, {1.85f, 1.85f}, kFront + 0.05f);
    for (int i = 0; i < children::kPictureCount; ++i) {
        const float x = -6.0f + 2.0f * static_cast<float>(i % 7), y = 2.05f - 1.95f * static_cast<float>(i / 7);
        const std::string texture(children::kPictures[static_cast<std::size_t>(i)]);
        auto& b = button(s, "DugmeSlika" + std::to_string(i + 1), page, {x, y, kFront}, {1.6f, 1.6f}, texture);
        s.clickButtons.push_back(&b);
        d.DugmeSlika.push_back(&b);
        auto& mask = s.scene.create("MaskaSlike" + std::to_string(i + 1), &b);
        mask.setLocalPosition({0, 0, -0.1f});
        mask.addRenderer().size = {1.7f, 1.7f};
        mask.renderer()->color = {0.97f, 0.98f, 0.99f, 0.75f};
        d.MaskeSlika.push_back(&mask);
    }
    d.ImeNaslov = &text(s, "ImeNaslov", page, {kLeft, -1.15f, kFront}, 0.34f, eng::TextAnchor::Left, true);
    // The name field: white in a blue edge, as wide as the pictures' rows.
    auto& edge = s.scene.create("DugmeImeIvica", page);
    edge.setLocalPosition({0, -2.05f, kFront + 0.05f});
    edge.addRenderer().size = {12.2f, 1.22f};
    edge.renderer()->color = kEdge;
    d.DugmeIme = &button(s, "DugmeIme", page, {0, -2.05f, kFront}, {12.0f, 1.1f}, "");
    d.DugmeIme->renderer()->color = {1, 1, 1, 1};
    s.clickButtons.push_back(d.DugmeIme);
    d.ImeTekst = &text(s, "ImeTekst", d.DugmeIme, {0, 0, -0.1f}, 0.55f);
    d.Poruka = &text(s, "PorukaImena", page, {0, -3.1f, kFront}, 0.3f);
    d.Poruka->text()->color = {0.72f, 0.1f, 0.08f, 1};
    d.DugmeUkloni = &labelled(s, "DugmeUkloni", page, {-4.6f, -4.2f, kFront}, {5.2f, 1.0f}, 0.36f, &d.UkloniTekst);
    d.DugmeSacuvaj = &labelled(s, "DugmeSacuvaj", page, {4.6f, -4.2f, kFront}, {3.8f, 1.0f}, 0.42f, &d.SacuvajTekst);
    d.ColumnLines.push_back({d.SlikaNaslov, kLeft, kRight});
    d.ColumnLines.push_back({d.ImeNaslov, kLeft, kRight});

    // The one question before a child goes.
    d.PotvrdaUklanjanja = &s.scene.create("PotvrdaUklanjanja", page);
    d.PotvrdaUklanjanja->setActive(false);
    eng::GameObject* ask = d.PotvrdaUklanjanja;
    dialogSheet(s, "Uklanjanje", ask, {11.4f, 6.2f});
    d.UklanjanjeSlika = &sprite(s, "UklanjanjeSlika", ask, {0, 1.75f, -2.0f}, {1.5f, 1.5f}, "animal_cat");
    d.UklanjanjeIme = &text(s, "UklanjanjeIme", ask, {0, 0.65f, -2.0f}, 0.45f, eng::TextAnchor::Center, true);
    d.UklanjanjePitanje = &text(s, "UklanjanjePitanje", ask, {0, -0.4f, -2.0f}, 0.32f);
    d.DugmeUkloniDa = &labelled(s, "DugmeUkloniDa", ask, {-2.4f, -2.0f, -2.0f}, {3.8f, 1.0f}, 0.4f, &d.UkloniDaTekst);
    d.DugmeUkloniNe = &labelled(s, "DugmeUkloniNe", ask, {2.4f, -2.0f, -2.0f}, {3.8f, 1.0f}, 0.4f, &d.UkloniNeTekst);
}

}  // namespace

void buildChildren(MenuScene& s) {
    buildPicker(s);
    s.ChildrenPage = &s.scene.create("ChildrenPage");
    s.ChildrenPage->setActive(false);
    auto& d = s.ChildrenPage->addBehaviour<progress::ChildrenPage>();
    sheet(s, "ChildrenSheet", s.ChildrenPage, {0, -0.55f, 0.5f}, {17.3f, 8.6f});
    buildList(s, d, s.ChildrenPage);
    buildPage(s, d, s.ChildrenPage);
}

void wireChildren(MenuScene& s) {
    auto* p = s.ChildPicker->getBehaviour<progress::ChildPicker>();
    p->ProgressScreen = s.ProgressScreen;
    p->ChildrenPage = s.ChildrenPage;
    p->childList = s.services.childList;
    auto* page = s.ChildrenPage->getBehaviour<progress::ChildrenPage>();
    page->ProgressScreen = s.ProgressScreen;
    page->childList = s.services.childList;
}

}  // namespace scenes::menu
