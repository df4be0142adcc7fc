#include "progress/children_page.hpp"

#include <algorithm>

#include "arabic_shaper.hpp"
#include "children/pictures.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"
#include "progress/progress_texts.hpp"
#include "state/keys.hpp"
#include "screen_kit/card_text.hpp"
#include "screen_kit/objects.hpp"

namespace progress {
namespace {

using screen_kit::show;

constexpr eng::Color kInk{0.1f, 0.1f, 0.1f, 1};
constexpr eng::Color kHint{0.45f, 0.47f, 0.5f, 1};

// The part of the screen a sprite covers, in pixels.
eng::ScreenRect screenArea(const eng::Engine& e, const eng::GameObject& o) {
    // An object without a renderer counts as one unit square before scaling.
    eng::Vec2 size{1, 1};
    if (o.renderer()) size = o.renderer()->size;
    const eng::Vec3 s = o.lossyScale(), p = o.position();
    const eng::Vec2 a = e.worldToScreen({p.x - size.x * s.x / 2, p.y + size.y * s.y / 2, p.z});
    const eng::Vec2 b = e.worldToScreen({p.x + size.x * s.x / 2, p.y - size.y * s.y / 2, p.z});
    // Sorted because the world and the screen need not count y in the same direction.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// An invalid number, such as the -1 of a draft without a picture, gives picture 0 and never reads
// outside the table.
std::string pictureTexture(int picture) {
    return std::string(children::kPictures[static_cast<std::size_t>(children::validPicture(picture) ? picture : 0)]);
}

void showName(eng::TextMesh& text, std::string_view name, float width, float size) {
    const screen_kit::CardText fitted = screen_kit::fitOnCard(name, {width, size, size, 0.75f * size});
    text.text = fitted.text;
    text.characterSize = fitted.size;
}

void ChildrenPage::start() { eng::logUnsetReferences(*this); }

const children::Child* ChildrenPage::child(int id) const {
    const children::ChildPrefs* l = list();
    return l ? l->roster().roster.find(id) : nullptr;
}

void ChildrenPage::onEnable() {
    texts_ = loadChildTexts(engine().resources(), engine().prefs().getString(state::keys::jezik, "local_en"));
    const bool rtl = texts_.rightToLeft();
    for (const ColumnLine& l : ColumnLines) placeForReading(l, rtl);
    setText(Naslov, texts_[D::Children]);
    setText(NazadTekst, texts_[D::Back]);
    setText(DodajTekst, texts_[D::AddChild]);
    setText(Napomena, fill(texts_.count(D::AtMost, children::kMaxChildren), {{"n", std::to_string(children::kMaxChildren)}}));
    setText(OtkaziTekst, texts_[D::Cancel]);
    setText(SlikaNaslov, texts_[D::Picture]);
    setText(ImeNaslov, texts_[D::NameLabel]);
    setText(SacuvajTekst, texts_[D::Save]);
    setText(UkloniTekst, texts_[D::RemoveChild]);
    setText(UklanjanjePitanje, wrapWords(texts_[D::RemoveQuestion], 44));
    setText(UkloniDaTekst, texts_[D::RemoveYes]);
    setText(UkloniNeTekst, texts_[D::RemoveNo]);
    show(PotvrdaUklanjanja, false);
    show(Strana, false);
    showList();
}

void ChildrenPage::onDisable() { engine().stopTextEntry(); }

void ChildrenPage::setText(eng::GameObject* o, const std::string& s) {
    screen_kit::setText(o, s, texts_.rightToLeft());
}

void ChildrenPage::showList() {
    show(Lista);
    const children::ChildPrefs* l = list();
    const std::vector<children::Child> none;
    const std::vector<children::Child>& kids = l ? l->roster().roster.children : none;
    for (std::size_t i = 0; i < DugmeDete.size(); ++i) {
        const bool used = i < kids.size();
        show(DugmeDete[i], used);
        if (!used) continue;
        if (i < SlikaDeteta.size() && SlikaDeteta[i] && SlikaDeteta[i]->renderer())
            SlikaDeteta[i]->renderer()->texture = pictureTexture(kids[i].picture);
        if (i < ImeDeteta.size() && ImeDeteta[i] && ImeDeteta[i]->text())
            showName(*ImeDeteta[i]->text(), kids[i].name, 3.1f, 0.36f);
    }
    const bool room = l && kids.size() < static_cast<std::size_t>(children::kMaxChildren);
    show(DugmeDodaj, room);
    show(Napomena, l && !room);
}

void ChildrenPage::AddChild() {
    dete = 0;
    ime.clear();
    // The first picture nobody has is chosen to begin with.
    slika = -1;
    if (const children::ChildPrefs* l = list())
        for (int p = 0; p < children::kPictureCount && slika < 0; ++p)
            if (!l->roster().roster.withPicture(p)) slika = p;
    showPage();
}

void ChildrenPage::Promeni(int id) {
    const children::Child* c = child(id);
    if (!c) return;
    dete = id;
    ime = c->name;
    slika = c->picture;
    showPage();
}

void ChildrenPage::showPage() {
    show(Lista, false);
    show(Strana);
    show(PotvrdaUklanjanja, false);
    setText(StranaNaslov, texts_[dete ? D::ChangeChild : D::NewChild]);
    setText(Poruka, "");
    const children::ChildPrefs* l = list();
    show(DugmeUkloni, dete != 0 && l && l->roster().roster.children.size() > 1);
    IzaberiSliku(slika);
    showField();
    takeTyping();
    if (DugmeIme) engine().keyboardFocus().focusOn(*DugmeIme);
}

void ChildrenPage::takeTyping() {
    if (DugmeIme) engine().startTextEntry({screenArea(engine(), *DugmeIme), ime});
}

void ChildrenPage::IzaberiSliku(int picture) {
    const children::ChildPrefs* l = list();
    if (!l) return;
    const children::Roster& r = l->roster().roster;
    auto takenByOther = [&](int p) {
        const children::Child* owner = r.withPicture(p);
        return owner && owner->id != dete;
    };
    if (children::validPicture(picture) && !takenByOther(picture)) slika = picture;
    for (std::size_t i = 0; i < DugmeSlika.size(); ++i) {
        const bool taken = takenByOther(static_cast<int>(i));
        // A picture another child has stays in sight, dimmed, and takes no tap.
        if (i < MaskeSlika.size()) show(MaskeSlika[i], taken);
        if (DugmeSlika[i] && DugmeSlika[i]->collider()) DugmeSlika[i]->collider()->enabled = !taken;
    }
    const bool chosen = children::validPicture(slika) && static_cast<std::size_t>(slika) < DugmeSlika.size();
    show(OkvirSlike, chosen);
    if (chosen && OkvirSlike) {
        const eng::Vec3 at = DugmeSlika[static_cast<std::size_t>(slika)]->localPosition();
        OkvirSlike->setLocalPosition({at.x, at.y, OkvirSlike->localPosition().z});
    }
}

void ChildrenPage::showField() {
    if (!ImeTekst || !ImeTekst->text()) return;
    eng::TextMesh& t = *ImeTekst->text();
    const std::string typed = ime + engine().input().composing;
    const float width = DugmeIme && DugmeIme->renderer() ? DugmeIme->renderer()->size.x - 0.5f : 8.0f;
    if (typed.empty()) {
        t.text = texts_.rightToLeft() ? eng::shapeArabic(texts_[D::TypeName]) : texts_[D::TypeName];
        t.color = kHint;
        t.characterSize = screen_kit::fittingSize(texts_[D::TypeName], width, 0.45f);
    } else {
        t.text = screen_kit::drawn(typed);
        t.color = kInk;
        t.characterSize = screen_kit::fittingSize(typed, width, 0.55f);
    }
}

void ChildrenPage::SaveChild() {
    children::ChildPrefs* l = list();
    if (!l) return;
    const children::CheckedName name = children::checkName(ime);
    if (!name.ok()) {
        eng::logLine("Children: the name typed is refused: " + name.error);
        setText(Poruka, refusal(texts_, name.problem));
        return;
    }
    children::Plan done;
    if (dete == 0) {
        done = l->add(ime, slika);
    } else if (const children::Child* c = child(dete)) {
        const bool renamed = c->name != name.name, repictured = c->picture != slika;
        if (renamed) done = l->rename(dete, ime);
        if (done.ok() && repictured) done = l->changePicture(dete, slika);
    }
    if (!done.ok()) {
        eng::logLine("Children: the change is refused: " + done.error);
        setText(Poruka, texts_[D::NotDone]);
        return;
    }
    ZatvoriStranu();
}

void ChildrenPage::PitajUklanjanje() {
    const children::Child* c = child(dete);
    if (!c || !DugmeUkloni || !DugmeUkloni->activeSelf()) return;
    engine().stopTextEntry();
    if (UklanjanjeSlika && UklanjanjeSlika->renderer()) UklanjanjeSlika->renderer()->texture = pictureTexture(c->picture);
    if (UklanjanjeIme && UklanjanjeIme->text()) showName(*UklanjanjeIme->text(), c->name, 9.0f, 0.45f);
    show(PotvrdaUklanjanja);
    // The keys start on the answer that keeps the child.
    if (DugmeUkloniNe) engine().keyboardFocus().focusOn(*DugmeUkloniNe);
}

void ChildrenPage::Ukloni() {
    children::ChildPrefs* l = list();
    if (!l) return;
    const children::Plan done = l->remove(dete);
    show(PotvrdaUklanjanja, false);
    if (!done.ok()) {
        eng::logLine("Children: the removal is refused: " + done.error);
        setText(Poruka, texts_[D::NotDone]);
        return;
    }
    ZatvoriStranu();
}

void ChildrenPage::ZatvoriStranu() {
    engine().stopTextEntry();
    show(PotvrdaUklanjanja, false);
    show(Strana, false);
    dete = 0;
    ime.clear();
    showList();
}

void ChildrenPage::leave() {
    engine().stopTextEntry();
    show(&gameObject(), false);
    show(ProgressScreen);
}

void ChildrenPage::update() {
    const eng::InputState& in = engine().input();
    const bool asking = PotvrdaUklanjanja && PotvrdaUklanjanja->activeSelf();
    const bool page = Strana && Strana->activeSelf();
    if (page && !asking) {
        if (eng::applyTyping(ime, in, kFieldChars)) setText(Poruka, "");
        showField();
        takeTyping();  // where the field is now (the window may have changed size)
        // Enter in the name field saves, as in any form; on another button
        // it presses that button.
        const std::string& focused = engine().keyboardFocus().focusedName();
        if (in.keyDown(eng::Key::Enter) && DugmeIme && (focused.empty() || focused == DugmeIme->name())) {
            // The ring's Enter also taps the field; its release, a frame
            // later, would land on the list that shows once saved.
            if (!focused.empty()) ignoredRelease_ = engine().time().frameCount + 1;
            SaveChild();
            return;
        }
    }
    if (in.keyUp(eng::Key::Escape)) {
        if (asking) {
            show(PotvrdaUklanjanja, false);
        } else if (page) {
            ZatvoriStranu();
        } else {
            leave();
        }
        return;
    }
    if (!in.pointerUp || engine().time().frameCount == ignoredRelease_) return;
    eng::GameObject* hit = engine().raycast(in.pointer);
    if (!hit) return;
    if (asking) {
        // The question takes every tap until it is answered.
        if (hit == DugmeUkloniDa) Ukloni();
        if (hit == DugmeUkloniNe) show(PotvrdaUklanjanja, false);
        return;
    }
    if (page) {
        for (std::size_t i = 0; i < DugmeSlika.size(); ++i)
            if (hit == DugmeSlika[i]) IzaberiSliku(static_cast<int>(i));
        if (hit == DugmeSacuvaj) SaveChild();
        else if (hit == DugmeOtkazi) ZatvoriStranu();
        else if (hit == DugmeUkloni) PitajUklanjanje();
        return;
    }
    const children::ChildPrefs* l = list();
    if (!l) return;
    const std::vector<children::Child> kids = l->roster().roster.children;
    for (std::size_t i = 0; i < DugmeDete.size() && i < kids.size(); ++i)
        if (hit == DugmeDete[i]) {
            Promeni(kids[i].id);
            return;
        }
    if (hit == DugmeDodaj) AddChild();
    else if (hit == DugmeNazad) leave();
}

void ChildrenPage::describe(eng::FieldVisitor& v) {
    v.field("Lista", Lista);
    v.field("Naslov", Naslov);
    v.field("DugmeNazad", DugmeNazad);
    v.field("NazadTekst", NazadTekst);
    v.field("DugmeDete", DugmeDete);
    v.field("SlikaDeteta", SlikaDeteta);
    v.field("ImeDeteta", ImeDeteta);
    v.field("DugmeDodaj", DugmeDodaj);
    v.field("DodajTekst", DodajTekst);
    v.field("Napomena", Napomena);
    v.field("Strana", Strana);
    v.field("StranaNaslov", StranaNaslov);
    v.field("DugmeOtkazi", DugmeOtkazi);
    v.field("OtkaziTekst", OtkaziTekst);
    v.field("SlikaNaslov", SlikaNaslov);
    v.field("DugmeSlika", DugmeSlika);
    v.field("MaskeSlika", MaskeSlika);
    v.field("OkvirSlike", OkvirSlike);
    v.field("ImeNaslov", ImeNaslov);
    v.field("DugmeIme", DugmeIme);
    v.field("ImeTekst", ImeTekst);
    v.field("Poruka", Poruka);
    v.field("DugmeSacuvaj", DugmeSacuvaj);
    v.field("SacuvajTekst", SacuvajTekst);
    v.field("DugmeUkloni", DugmeUkloni);
    v.field("UkloniTekst", UkloniTekst);
    v.field("PotvrdaUklanjanja", PotvrdaUklanjanja);
    v.field("UklanjanjeSlika", UklanjanjeSlika);
    v.field("UklanjanjeIme", UklanjanjeIme);
    v.field("UklanjanjePitanje", UklanjanjePitanje);
    v.field("DugmeUkloniDa", DugmeUkloniDa);
    v.field("UkloniDaTekst", UkloniDaTekst);
    v.field("DugmeUkloniNe", DugmeUkloniNe);
    v.field("UkloniNeTekst", UkloniNeTekst);
    v.field("ProgressScreen", ProgressScreen);
    v.field("dete", dete);
    v.field("slika", slika);
    v.field("ime", ime);
}

}  // namespace progress
