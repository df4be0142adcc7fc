#include "progress/parent_gate.hpp"

#include "arabic_shaper.hpp"
#include "eng/engine.hpp"
#include "eng/references.hpp"
#include "progress/progress_texts.hpp"
#include "state/keys.hpp"
#include "screen_kit/objects.hpp"

namespace progress {
namespace {

using screen_kit::show;
using screen_kit::tapped;

ProgressTexts textsOf(eng::Engine& e) {
    return loadProgressTexts(e.resources(), e.prefs().getString(state::keys::jezik, "local_en"));
}

void setText(eng::GameObject* o, const std::string& s, const ProgressTexts& t) {
    screen_kit::setText(o, s, t.rightToLeft());
}

}  // namespace

void OpenParentGate::start() { eng::logUnsetReferences(*this); }

void OpenParentGate::onEnable() {
    jezik_.clear();
    refreshLabel();
}

void OpenParentGate::refreshLabel() {
    const std::string jezik = engine().prefs().getString(state::keys::jezik, "local_en");
    if (jezik == jezik_) return;
    jezik_ = jezik;
    const ProgressTexts t = textsOf(engine());
    setText(Tekst, t[T::ForParents], t);
}

void OpenParentGate::update() {
    // The settings screen changes the language in place; the label follows.
    refreshLabel();
    eng::GameObject* hit = tapped(engine());
    if (!hit || hit != DugmeRoditelji) return;
    show(Settings, false);
    show(ParentGate);
}

void OpenParentGate::describe(eng::FieldVisitor& v) {
    v.field("Settings", Settings);
    v.field("ParentGate", ParentGate);
    v.field("Tekst", Tekst);
    v.field("DugmeRoditelji", DugmeRoditelji);
}

void ParentGate::start() { eng::logUnsetReferences(*this); }

void ParentGate::onEnable() {
    const ProgressTexts t = textsOf(engine());
    setText(OkTekst, t[T::Ok], t);
    setText(NazadTekst, t[T::Back], t);
    setText(Naslov, t[T::ForParents], t);
    setText(Poruka, "", t);
    NovoPitanje();
}

void ParentGate::NovoPitanje() {
    // Products from 36 to 441: beyond a young child's tables, a moment's
    // sum for an adult.
    prvi = engine().random().range(12, 50);
    drugi = engine().random().range(3, 10);
    unos.clear();
    const ProgressTexts t = textsOf(engine());
    setText(Pitanje, fill(t[T::GateQuestion], {{"q", std::to_string(prvi) + " \xC3\x97 " + std::to_string(drugi)}}),
            t);
    showEntry();
}

void ParentGate::showEntry() {
    if (Unos && Unos->text()) Unos->text()->text = unos.empty() ? "_" : unos;
}

void ParentGate::Kucaj(int cifra) {
    if (static_cast<int>(unos.size()) >= kMaxDigits) return;
    if (unos.empty() && cifra == 0) return;
    unos += static_cast<char>('0' + cifra);
    showEntry();
}

void ParentGate::Potvrdi() {
    if (unos.empty()) return;
    if (std::stoi(unos) == prvi * drugi) {
        show(&gameObject(), false);
        show(ProgressScreen);
        return;
    }
    NovoPitanje();
    const ProgressTexts t = textsOf(engine());
    setText(Poruka, t[T::GateWrong], t);
}

void ParentGate::leave() {
    show(&gameObject(), false);
    show(Settings);
}

void ParentGate::typeWithKeys() {
    eng::Engine& e = engine();
    const eng::InputState& in = e.input();
    bool typed = false;
    for (eng::Key k : in.keysDown) {
        if (const auto d = eng::digitOf(k)) {
            Kucaj(*d);
            typed = true;
        } else if (k == eng::Key::Backspace && !unos.empty()) {
            unos.pop_back();
            showEntry();
            typed = true;
        }
    }
    // After typing, Enter answers: the focus goes to the OK button, and
    // while no button shows the focus ring Enter answers here at once.
    if (typed && DugmeOk) e.keyboardFocus().focusOn(*DugmeOk);
    if (in.keyDown(eng::Key::Enter) && e.keyboardFocus().focusedName().empty()) Potvrdi();
}

void ParentGate::update() {
    if (engine().input().keyUp(eng::Key::Escape)) {
        leave();
        return;
    }
    typeWithKeys();
    if (!gameObject().activeSelf()) return;
    eng::GameObject* hit = tapped(engine());
    if (!hit) return;
    for (std::size_t i = 0; i < DugmeCifre.size(); ++i)
        if (hit == DugmeCifre[i]) Kucaj(static_cast<int>((i + 1) % 10));
    if (hit == DugmeBrisi && !unos.empty()) {
        unos.pop_back();
        showEntry();
    } else if (hit == DugmeOk) {
        Potvrdi();
    } else if (hit == DugmeNazad) {
        leave();
    }
}

void ParentGate::describe(eng::FieldVisitor& v) {
    v.field("Pitanje", Pitanje);
    v.field("Unos", Unos);
    v.field("Poruka", Poruka);
    v.field("Naslov", Naslov);
    v.field("OkTekst", OkTekst);
    v.field("NazadTekst", NazadTekst);
    v.field("DugmeCifre", DugmeCifre);
    v.field("DugmeBrisi", DugmeBrisi);
    v.field("DugmeOk", DugmeOk);
    v.field("DugmeNazad", DugmeNazad);
    v.field("Settings", Settings);
    v.field("ProgressScreen", ProgressScreen);
    v.field("prvi", prvi);
    v.field("drugi", drugi);
    v.field("unos", unos);
}

}  // namespace progress
