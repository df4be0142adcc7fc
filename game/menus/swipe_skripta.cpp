#include "menus/swipe_skripta.hpp"

#include <algorithm>
#include <cmath>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"
#include "menus/screen.hpp"
#include "state/keys.hpp"

namespace menus {

namespace keys = state::keys;
using carousel::kRestY;

namespace {
// A ray for the press's object name reaches this far.
constexpr float kPressReach = 30.0f;
// The holder follows the pointer at most this far from where it is, and at
// most this fast.
constexpr float kDragLead = 2.5f;
constexpr float kDragSpeed = 30.0f;
// Per-frame x movement to speed, and the speed's limit.
constexpr float kSpeedFactor = 40.0f;
constexpr double kSpeedFrame = 1.0 / 60;  // the movement is counted per this long
constexpr double kSpeedWindow = 0.1;      // over this long
constexpr float kSpeedLimit = 5.0f;
constexpr float kSettleRate = 3.0f;
constexpr float kSettled = 0.001f;
constexpr int kBattleScene = 1;
}  // namespace

void SwipeSkripta::start() {
    eng::logUnsetReferences(*this);
    ProveriNivoe();
    speed = 0;
}

// Locks every level first and then opens the first count of them, so calling it again after a
// change of difficulty leaves no stars of the old one. A count of 0 or less opens none.
void SwipeSkripta::ProveriNivoe() {
    eng::Prefs& p = engine().prefs();
    const int d = p.getInt(keys::tezina);
    int count = 1;
    if (d >= 1 && d <= 3) {
        tezinaStr = keys::nivoKey(d);
        count = p.getInt(keys::omogucenKey(d));
    } else {
        eng::logLine("SwipeSkripta: stored difficulty " + std::to_string(d) +
                     " is not 1..3; only level 1 is unlocked");
    }
    // The shortest list sets the limit, since one index reads all three: 30 buttons and 30
    // padlocks with 28 star holders give 28 levels.
    const int levels = static_cast<int>(std::min({nivoi.size(), Katanci.size(), Zvezdice.size()}));
    if (count > levels) {
        eng::logLine("SwipeSkripta: stored Unlocked count " + std::to_string(count) + " is above " +
                     std::to_string(levels) + "; all levels are shown unlocked");
        count = levels;
    }
    for (int i = 0; i < levels; ++i) {
        show(Katanci[i]);
        if (eng::GameObject* h = Zvezdice[i]) {
            for (std::size_t c = 0; c < h->childCount(); ++c) h->child(c)->setActive(false);
            h->setActive(false);
        }
    }
    for (int i = 0; i < count; ++i) {
        hide(Katanci[i]);
        eng::GameObject* h = Zvezdice[i];
        if (!h) continue;
        h->setActive(true);
        const int stars = p.getInt(keys::zvezdicaKey(d, i + 1), 0);
        const int shown = std::clamp(stars, 0, static_cast<int>(h->childCount()));
        if (shown != stars)
            eng::logLine("SwipeSkripta: stored stars " + std::to_string(stars) + " of level " +
                         std::to_string(i + 1) + " are out of range; " + std::to_string(shown) + " shown");
        for (int c = 0; c < shown; ++c) h->child(c)->setActive(true);
    }
}

void SwipeSkripta::Reset() {
    if (HolderNivoi) HolderNivoi->setPosition({0, 0, 0});
    SliderKonacna = {0, 0, 0};
    vrati = true;
}

void SwipeSkripta::update() {
    if (!HolderNivoi) return;
    const eng::InputState& in = engine().input();
    // Has to come before the pointer handling: it measures the movement made since the previous
    // update's measurement, which release needs for its snap.
    trackSpeed();
    if (in.keyUp(eng::Key::Escape)) back();
    if (in.pointerDown)
        press();
    else if (in.pointerHeld && !vrati)
        hold();
    else if (in.pointerUp)
        release();
    settle();
    if (PunaTacka) PunaTacka->setPosition(carousel::pageDotPosition(HolderNivoi->position().x));
}

void SwipeSkripta::trackSpeed() {
    const eng::Vec3 now = HolderNivoi->position();
    const double t = engine().time().time;
    // The direction is the last movement's, however small.
    if (now.x != lastPosition.x) levo = now.x > lastPosition.x;
    lastPosition = now;
    while (recent_.size() > 1 && recent_[1].time <= t - kSpeedWindow) recent_.erase(recent_.begin());
    recent_.push_back({t, now.x});
    const Sample& from = recent_.front();
    const double span = t - from.time;
    const float c = span > 0 ? static_cast<float>((now.x - from.x) * kSpeedFactor * (kSpeedFrame / span)) : 0.0f;
    speed = std::clamp(c, -kSpeedLimit, kSpeedLimit);
}

void SwipeSkripta::press() {
    eng::Engine& e = engine();
    strokePage_ = vrati ? SliderKonacna.x : carousel::nearestPage(HolderNivoi->position().x);
    speed = 0;
    recent_.clear();
    vrati = false;
    eng::GameObject* near = e.raycast(e.input().pointer, kPressReach);
    rez = near ? near->name() : "";
    MisPozicija = e.screenToWorld(e.input().pointer);
    SliderPocetna = SliderTrenutna = SliderKonacna = HolderNivoi->position();
    const int i = levelIndexOf(e.raycast(e.input().pointer));
    pressOnLevel_ = i >= 0;
    if (pressOnLevel_) broj = i;
}

void SwipeSkripta::hold() {
    eng::Engine& e = engine();
    if (rez == kDragSurface || rez == kPadlock) {
        const float x = HolderNivoi->position().x;
        const float pointerX = e.screenToWorld(e.input().pointer).x;
        // Holder at -20, pointer moved 5 to the left: the target -25 is cut to -22.5, and at 30
        // units per second a frame of 0.02 s moves the holder to -20.6. The cut shortens the step
        // itself once a frame lasts longer than about 0.083 s.
        SliderTrenutna.x = std::clamp(SliderPocetna.x + (pointerX - MisPozicija.x), x - kDragLead, x + kDragLead);
        HolderNivoi->setPosition(
            eng::moveTowards(HolderNivoi->position(), SliderTrenutna, kDragSpeed * e.time().deltaTime));
    }
    const float x = HolderNivoi->position().x;
    if (x < carousel::kPage3)
        place(carousel::kPage3);
    else if (x > carousel::kPage1)
        place(carousel::kPage1);
}

void SwipeSkripta::release() {
    eng::Engine& e = engine();
    eng::GameObject* hit = e.raycast(e.input().pointer);
    const int i = levelIndexOf(hit);
    if (i >= 0 && i == broj && pressOnLevel_) startLevel(i + 1);
    if (hit && hit == DugmeBack) back();
    if (hit && hit == DugmeDesno) {
        if (auto page = carousel::rightButtonPage(HolderNivoi->position().x)) place(*page);
    }
    if (hit && hit == DugmeLevo) {
        if (auto page = carousel::leftButtonPage(HolderNivoi->position().x)) place(*page);
    }
    SliderKonacna.x = carousel::settleTarget(HolderNivoi->position().x, levo, speed, strokePage_);
    vrati = true;
}

// Covers a share of the remaining way, 6 % in a frame of 0.02 s, so it slows down near the target:
// 10 units become 9.4, then 8.836. The end test is needed because such a gap shrinks without
// reaching zero.
void SwipeSkripta::settle() {
    if (!vrati) return;
    const float t = kSettleRate * engine().time().deltaTime;
    HolderNivoi->setPosition(eng::lerp(HolderNivoi->position(), SliderKonacna, t));
    if (std::fabs(HolderNivoi->position().x - SliderKonacna.x) < kSettled) {
        vrati = false;
        rez = "";
    }
}

void SwipeSkripta::back() {
    show(PrviEkran);
    hide(NivoiRoot);
}

void SwipeSkripta::startLevel(int level) {
    eng::Engine& e = engine();
    if (tezinaStr.empty()) {
        // No valid difficulty has been shown: no difficulty's Current level
        // is touched, and the battle reads the stored difficulty as it is.
        eng::logLine("SwipeSkripta: no difficulty 1..3 is stored; level " + std::to_string(level) +
                     " starts without storing a Current level");
    } else {
        // tezinaStr is the key itself, so level 7 on difficulty 2 stores 7 under "nivo2".
        e.prefs().setInt(tezinaStr, level);
    }
    e.setTimeScale(1);
    e.loadScene(kBattleScene);
}

void SwipeSkripta::place(float x) { HolderNivoi->setPosition({x, kRestY, 0}); }

// Compares object identity, so a padlock that takes the ray gives -1 and its level does not start.
// Null is refused first, as unset entries of nivoi are null too.
int SwipeSkripta::levelIndexOf(const eng::GameObject* o) const {
    if (!o) return -1;
    const int n = std::min(brojNivoa, static_cast<int>(nivoi.size()));
    for (int i = 0; i < n; ++i)
        if (nivoi[i] == o) return i;
    return -1;
}

void SwipeSkripta::describe(eng::FieldVisitor& v) {
    v.field("nivoi", nivoi);
    v.field("Katanci", Katanci);
    v.field("Zvezdice", Zvezdice);
    v.field("HolderNivoi", HolderNivoi);
    v.field("PrviEkran", PrviEkran);
    v.field("NivoiRoot", NivoiRoot);
    v.field("DugmeBack", DugmeBack);
    v.field("DugmeDesno", DugmeDesno);
    v.field("DugmeLevo", DugmeLevo);
    v.field("PunaTacka", PunaTacka);
    v.field("brojNivoa", brojNivoa);
    v.field("tezinaStr", tezinaStr);
    v.field("broj", broj);
    v.field("rez", rez);
    v.field("MisPozicija", MisPozicija);
    v.field("SliderPocetna", SliderPocetna);
    v.field("SliderTrenutna", SliderTrenutna);
    v.field("SliderKonacna", SliderKonacna);
    v.field("vrati", vrati);
    v.field("speed", speed);
    v.field("lastPosition", lastPosition);
    v.field("levo", levo);
}

}  // namespace menus
