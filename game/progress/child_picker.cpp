#include "progress/child_picker.hpp"

#include "arabic_shaper.hpp"
#include "children/child_prefs.hpp"
#include "eng/engine.hpp"
#include "eng/references.hpp"
#include "progress/children_page.hpp"
#include "progress/progress_screen.hpp"
#include "state/keys.hpp"
#include "screen_kit/objects.hpp"

namespace progress {
namespace {

using screen_kit::show;

}  // namespace

void ChildPicker::start() { eng::logUnsetReferences(*this); }

void ChildPicker::setText(eng::GameObject* o, const std::string& s) {
    screen_kit::setText(o, s, texts_.rightToLeft());
}

void ChildPicker::onEnable() {
    texts_ = loadChildTexts(engine().resources(), engine().prefs().getString(state::keys::jezik, "local_en"));
    setText(Naslov, texts_[D::WhoseProgress]);
    setText(ChildrenPageText, texts_[D::Children]);
    setText(ZatvoriTekst, texts_[D::Close]);
    show(Tabla, false);
    // A store without a list of children has nobody to choose.
    show(DugmeDete, childList != nullptr);
    showChosen();
}

void ChildPicker::showChosen() {
    const children::ChildPrefs* l = childList;
    const progress::ProgressScreen* screen = ProgressScreen ? ProgressScreen->getBehaviour<progress::ProgressScreen>() : nullptr;
    if (!l || !screen) return;
    const children::Roster& r = l->roster().roster;
    const children::Child* c = r.find(screen->dete);
    if (!c) c = r.find(l->currentChild());
    if (!c) return;
    if (DeteSlika && DeteSlika->renderer()) DeteSlika->renderer()->texture = pictureTexture(c->picture);
    if (DeteIme && DeteIme->text()) showName(*DeteIme->text(), c->name, 2.1f, 0.36f);
    for (std::size_t i = 0; i < DugmeIzbor.size(); ++i) {
        const bool used = i < r.children.size();
        show(DugmeIzbor[i], used);
        if (!used) continue;
        const children::Child& k = r.children[i];
        if (DugmeIzbor[i]->renderer()) DugmeIzbor[i]->renderer()->texture = pictureTexture(k.picture);
        if (i < IzborIme.size() && IzborIme[i] && IzborIme[i]->text())
            showName(*IzborIme[i]->text(), k.name, 2.8f, 0.32f);
        if (k.id == c->id && OkvirIzbora) {
            const eng::Vec3 at = DugmeIzbor[i]->localPosition();
            OkvirIzbora->setLocalPosition({at.x, at.y, OkvirIzbora->localPosition().z});
        }
    }
}

void ChildPicker::OpenPicker() {
    showChosen();
    show(Tabla);
}

void ChildPicker::Choose(int id) {
    if (auto* screen = ProgressScreen ? ProgressScreen->getBehaviour<progress::ProgressScreen>() : nullptr) screen->ShowChild(id);
    show(Tabla, false);
    showChosen();
}

void ChildPicker::update() {
    const eng::InputState& in = engine().input();
    // The back key leaves the whole screen, as from its other sheet.
    const bool open = Tabla && Tabla->activeSelf();
    if (!in.pointerUp) return;
    eng::GameObject* hit = engine().raycast(in.pointer);
    if (!hit) return;
    if (!open) {
        if (hit == DugmeDete) OpenPicker();
        return;
    }
    // The sheet takes every tap while it shows.
    if (!childList) return;
    const std::vector<children::Child> kids = childList->roster().roster.children;
    for (std::size_t i = 0; i < DugmeIzbor.size() && i < kids.size(); ++i)
        if (hit == DugmeIzbor[i]) Choose(kids[i].id);
    if (hit == DugmeZatvori) {
        show(Tabla, false);
    } else if (hit == DugmeChildrenPage) {
        show(Tabla, false);
        show(ProgressScreen, false);
        show(ChildrenPage);
    }
}

void ChildPicker::describe(eng::FieldVisitor& v) {
    v.field("DugmeDete", DugmeDete);
    v.field("DeteSlika", DeteSlika);
    v.field("DeteIme", DeteIme);
    v.field("Tabla", Tabla);
    v.field("Naslov", Naslov);
    v.field("DugmeIzbor", DugmeIzbor);
    v.field("IzborIme", IzborIme);
    v.field("OkvirIzbora", OkvirIzbora);
    v.field("DugmeChildrenPage", DugmeChildrenPage);
    v.field("ChildrenPageText", ChildrenPageText);
    v.field("DugmeZatvori", DugmeZatvori);
    v.field("ZatvoriTekst", ZatvoriTekst);
    v.field("ProgressScreen", ProgressScreen);
    v.field("ChildrenPage", ChildrenPage);
}

}  // namespace progress
