#include "menus/who_is_playing.hpp"

#include <algorithm>
#include <cmath>

#include "children/pictures.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"
#include "menus/screen.hpp"
#include "screen_kit/card_text.hpp"
#include "state/keys.hpp"

namespace menus {

namespace {

// The cards' grid: four columns a card and a gap apart, rows a card and its
// name apart, below the title.
constexpr int kPoRedu = 4;
constexpr float kRazmakKolona = 4.2f;
constexpr float kJedanRed = 0.4f;
constexpr float kDvaReda[2] = {1.7f, -2.2f};

// The title's tag reaches this far past the title at each end.
constexpr float kRubNaslova = 0.6f;

}  // namespace

bool startsWithChoice(const eng::Engine& e, const children::ChildPrefs* list) {
    return e.scenesBuilt() == 1 && list && list->roster().roster.children.size() >= 2;
}

eng::Vec3 cardPlace(int i, int count) {
    const int redova = count > kPoRedu ? 2 : 1;
    const int uPrvom = (count + redova - 1) / redova;
    const int red = i < uPrvom ? 0 : 1;
    const int uRedu = red == 0 ? uPrvom : count - uPrvom;
    const int kolona = red == 0 ? i : i - uPrvom;
    const float x = (static_cast<float>(kolona) - static_cast<float>(uRedu - 1) / 2) * kRazmakKolona;
    return {x, redova == 1 ? kJedanRed : kDvaReda[red], 0};
}

void WhoIsPlaying::start() { eng::logUnsetReferences(*this); }

void WhoIsPlaying::onEnable() {
    pritiso = false;
    Show();
}

void WhoIsPlaying::Show() {
    if (Naslov && Naslov->text() && PlocicaNaslova && PlocicaNaslova->renderer()) {
        const eng::TextMesh& t = *Naslov->text();
        PlocicaNaslova->renderer()->size.x = screen_kit::textWidth(t.text) * t.characterSize + 2 * kRubNaslova;
    }
    deca.clear();
    // Arabic reads the list from the right, as it reads a line.
    const bool rtl = engine().prefs().getString(state::keys::jezik, "") == "local_ar";
    const children::Roster roster = childList ? childList->roster().roster : children::Roster::single();
    const int playing = childList ? childList->currentChild() : roster.current;
    const int count = static_cast<int>(std::min(roster.children.size(), DugmeIgrac.size()));
    for (std::size_t i = 0; i < DugmeIgrac.size(); ++i) {
        eng::GameObject* card = DugmeIgrac[i];
        if (!card) continue;
        const bool used = static_cast<int>(i) < count;
        show(card, used);
        if (!used) continue;
        const children::Child& c = roster.children[i];
        deca.push_back(c.id);
        const eng::Vec3 at = cardPlace(static_cast<int>(i), count);
        card->setLocalPosition({rtl ? -at.x : at.x, at.y, card->localPosition().z});
        if (auto* r = card->renderer()) r->texture = c.id == playing ? kTekucaKartica : kKartica;
        if (eng::GameObject* slika = i < SlikaIgraca.size() ? SlikaIgraca[i] : nullptr; slika && slika->renderer())
            slika->renderer()->texture = std::string(children::kPictures.at(
                static_cast<std::size_t>(children::validPicture(c.picture) ? c.picture : 0)));
        eng::GameObject* tag = i < PlocicaImena.size() ? PlocicaImena[i] : nullptr;
        const screen_kit::CardText shown = screen_kit::fitOnCard(c.name, kNameRoom);
        show(tag, !shown.text.empty());
        if (eng::GameObject* ime = i < ImeIgraca.size() ? ImeIgraca[i] : nullptr; ime && ime->text()) {
            ime->text()->text = shown.text;
            if (shown.size > 0) ime->text()->characterSize = shown.size;
        }
        // The tile takes the child's taps, and so does the name tag under it
        // when there is one.
        if (auto* area = card->collider(); area && card->renderer()) {
            const float top = card->renderer()->size.y / 2;
            float bottom = -top;
            if (tag && tag->activeSelf() && tag->renderer())
                bottom = std::min(bottom, tag->localPosition().y - tag->renderer()->size.y / 2);
            area->size.y = top - bottom;
            area->center.y = (top + bottom) / 2;
        }
    }
}

void WhoIsPlaying::update() {
    const eng::InputState& in = engine().input();
    if (in.keyUp(eng::Key::Escape)) {
        if (izMenija)
            backToMenu();
        else
            engine().quit();
        return;
    }
    if (in.pointerDown) pritiso = true;
    if (!in.pointerUp || !pritiso) return;
    pritiso = false;
    eng::GameObject* hit = underPointer(engine());
    if (!hit) return;
    for (std::size_t i = 0; i < deca.size() && i < DugmeIgrac.size(); ++i)
        if (hit == DugmeIgrac[i]) {
            Choose(deca[i]);
            return;
        }
}

void WhoIsPlaying::Choose(int id) {
    if (!childList || id == childList->currentChild()) {
        backToMenu();
        return;
    }
    const children::Plan done = childList->use(id);
    if (!done.ok()) {
        eng::logLine("WhoIsPlaying: child " + std::to_string(id) + " cannot play now: " + done.error);
        Show();
        return;
    }
    // The menu's screens read the child's progress as they start; built
    // anew, every one of them starts from this child's.
    engine().reloadScene();
}

void WhoIsPlaying::backToMenu() {
    show(PrviEkran);
    hide(&gameObject());
}

void WhoIsPlaying::describe(eng::FieldVisitor& v) {
    v.field("DugmeIgrac", DugmeIgrac);
    v.field("SlikaIgraca", SlikaIgraca);
    v.field("PlocicaImena", PlocicaImena);
    v.field("ImeIgraca", ImeIgraca);
    v.field("PrviEkran", PrviEkran);
    v.field("PlocicaNaslova", PlocicaNaslova);
    v.field("Naslov", Naslov);
    v.field("pritiso", pritiso);
    v.field("izMenija", izMenija);
    v.field("deca", deca);
}

void ChildCorner::start() { eng::logUnsetReferences(*this); }

void ChildCorner::onEnable() {
    pritiso = false;
    Osvezi();
}

void ChildCorner::Osvezi() {
    eng::GameObject& self = gameObject();
    const children::Roster* r = childList ? &childList->roster().roster : nullptr;
    const children::Child* child = r && r->children.size() >= 2 ? r->find(childList->currentChild()) : nullptr;
    shownChanges_ = childList ? childList->changes() : 0;
    if (auto* rd = self.renderer()) rd->enabled = child != nullptr;
    if (auto* c = self.collider()) c->enabled = child != nullptr;
    show(SlikaUUglu, child != nullptr);
    if (child && SlikaUUglu && SlikaUUglu->renderer())
        SlikaUUglu->renderer()->texture = std::string(
            children::kPictures.at(static_cast<std::size_t>(children::validPicture(child->picture) ? child->picture : 0)));
    place();
}

void ChildCorner::place() {
    // Half the picture and a margin inside the top left corner of what the
    // camera shows, whatever the screen's shape.
    eng::GameObject& self = gameObject();
    if (!self.renderer() || !self.renderer()->enabled) return;  // nobody to show
    const eng::Vec2 half{self.renderer()->size.x / 2, self.renderer()->size.y / 2};
    const eng::Vec2 lo = engine().viewMin(), hi = engine().viewMax();
    const eng::Vec3 p = self.position();
    self.setPosition({lo.x + kOdIvice + half.x, hi.y - kOdIvice - half.y, p.z});
}

void ChildCorner::update() {
    // The list may change while the menu shows (the grown-ups' page of
    // children, another window) and the window may change its shape.
    if (childList && childList->changes() != shownChanges_)
        Osvezi();
    else
        place();
    const eng::InputState& in = engine().input();
    if (in.pointerDown) pritiso = true;
    if (!in.pointerUp || !pritiso) return;
    pritiso = false;
    if (underPointer(engine()) != &gameObject()) return;
    if (auto* screen = WhoIsPlaying ? WhoIsPlaying->getBehaviour<menus::WhoIsPlaying>() : nullptr) screen->izMenija = true;
    show(WhoIsPlaying);
    hide(PrviEkran);
}

void ChildCorner::describe(eng::FieldVisitor& v) {
    v.field("DugmeWhoIsPlaying", DugmeWhoIsPlaying);
    v.field("SlikaUUglu", SlikaUUglu);
    v.field("WhoIsPlaying", WhoIsPlaying);
    v.field("PrviEkran", PrviEkran);
    v.field("pritiso", pritiso);
}

}  // namespace menus
