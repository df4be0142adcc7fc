#include "layout/layout_adjusters.hpp"

#include <iterator>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "layout/title_room.hpp"

namespace layout {

using eng::Engine;

void AdjustScaleBackground::onEnable() {
    Engine& e = engine();
    float s = backgroundScale(e.screenWidth(), e.screenHeight());
    gameObject().setLocalScale({s, s, s});
}

void PoravnajDesno::onEnable() {
    Engine& e = engine();
    // Screen y 0 is the top edge, so taking 0.5 from the world y moves the object down into view.
    eng::Vec3 corner = e.screenToWorld({static_cast<float>(e.screenWidth()), 0.0f});
    eng::Vec3 p = gameObject().position();
    gameObject().setPosition({corner.x - 0.5f, corner.y - 0.5f, p.z});
}

void PoravnajLevo::onEnable() {
    Engine& e = engine();
    eng::Vec3 corner = e.screenToWorld({0.0f, 0.0f});
    eng::Vec3 p = gameObject().position();
    gameObject().setPosition({corner.x + 0.5f, corner.y - 0.5f, p.z});
}

namespace {
struct Band {
    float above;  // aspect ratio strictly greater than this
    float geekX, geeX, leteciX, pauzaX;
};
// The first matching row applies; the last row takes every other ratio.
constexpr Band kBands[] = {
    {1.69f, -1.7f, -7.5f, -0.5f, 7.5f},
    {1.59f, -1.2f, -7.0f, 0.0f, 7.0f},
    {1.49f, -0.7f, -6.5f, 0.5f, 6.5f},
    {-1.0f, -0.2f, -6.0f, 1.0f, 6.0f},
};
// A link left null is skipped, so a scene may lack some of the objects.
void place(eng::GameObject* o, eng::Vec3 p) {
    if (o) o->setPosition(p);
}
}  // namespace

Rezolucije::Polozaji Rezolucije::zaOdnos(float a) {
    for (const Band& b : kBands) {
        if (a > b.above) return {{b.geekX, -1, 0}, {b.geeX, -1, 0}, {b.leteciX, 0, 0}, {b.pauzaX, 4.8f, 0}};
    }
    const Band& last = kBands[std::size(kBands) - 1];  // not reached: the last row takes every ratio
    return {{last.geekX, -1, 0}, {last.geeX, -1, 0}, {last.leteciX, 0, 0}, {last.pauzaX, 4.8f, 0}};
}

void Rezolucije::start() {
    Engine& e = engine();
    float a = static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
    const Polozaji p = zaOdnos(a);
    place(Geek, p.Geek);
    place(Gee, p.Gee);
    for (auto* l : {leteci, leteciR, leteciRR}) place(l, p.leteci);
    place(Pauza, p.Pauza);
}

void Rezolucije::describe(eng::FieldVisitor& v) {
    v.field("Geek", Geek);
    v.field("Gee", Gee);
    v.field("leteci", leteci);
    v.field("leteciR", leteciR);
    v.field("leteciRR", leteciRR);
    v.field("Pauza", Pauza);
}

void AtlasRect::apply(eng::GameObject& obj, int atlasSize) {
    float size = static_cast<float>(atlasSize);
    // With an atlas size of 2048, a start of 512 becomes 0.25.
    pocetnaX /= size;
    pocetnaY /= size;
    velicinaX /= size;
    velicinaY /= size;
    auto* r = obj.renderer();
    if (!r) {
        eng::logLine("Atlas rectangle on " + obj.name() + ": the object has no quad to texture");
        return;
    }
    float x = pocetnaX, y = pocetnaY, w = velicinaX, h = velicinaY;
    r->uv = {eng::Vec2{x, y}, eng::Vec2{x + w, y}, eng::Vec2{x, y + h}, eng::Vec2{x + w, y + h}};
}

void AtlasRect::describeRect(eng::FieldVisitor& v) {
    v.field("pocetnaX", pocetnaX);
    v.field("pocetnaY", pocetnaY);
    v.field("velicinaX", velicinaX);
    v.field("velicinaY", velicinaY);
}

void SkriptaZaBoje::start() {
    apply(gameObject(), velicinaslike);
    // Stays last, so no member is used after the removal.
    gameObject().removeBehaviour(*this);
}

void SkriptaZaBoje::describe(eng::FieldVisitor& v) {
    describeRect(v);
    v.field("velicinaslike", velicinaslike);
}

void SkriptaZaBoje1::start() {
    apply(gameObject(), velicinaslike);
    gameObject().removeBehaviour(*this);
}

void SkriptaZaBoje1::describe(eng::FieldVisitor& v) {
    describeRect(v);
    v.field("velicinaslike", velicinaslike);
}

}  // namespace layout
