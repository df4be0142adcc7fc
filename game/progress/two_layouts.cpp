#include "progress/two_layouts.hpp"

namespace progress {
namespace {

Place placeOf(eng::GameObject& o) {
    Place p;
    p.at = o.localPosition();
    if (const eng::TextMesh* t = o.text()) p.textSize = t->characterSize;
    if (const eng::SpriteRenderer* r = o.renderer()) p.picture = r->size;
    if (const eng::BoxCollider* c = o.collider()) {
        p.hitCentre = c->center;
        p.hitSize = c->size;
    }
    return p;
}

// Puts `o` in place `p`, changing only what `what` says a change of layout moves.
void put(eng::GameObject& o, const Place& p, const Place& what) {
    eng::Vec3 at = o.localPosition();
    if (what.x) at.x = p.at.x;
    if (what.y) at.y = p.at.y;
    o.setLocalPosition(at);
    if (eng::TextMesh* t = o.text()) t->characterSize = p.textSize;
    if (!what.shape) return;
    if (eng::SpriteRenderer* r = o.renderer()) r->size = p.picture;
    if (eng::BoxCollider* c = o.collider()) {
        c->center = p.hitCentre;
        c->size = p.hitSize;
    }
}

}  // namespace

bool wantsPhoneLayout(const eng::Engine& engine) {
    const float pagePixelsPerUnit = engine.pixelsPerUnit() / engine.devicePixelRatio();
    return pagePixelsPerUnit < 60.0f;
}

Place& TwoLayouts::add(eng::GameObject& o) {
    const Place now = placeOf(o);
    entries_.push_back({&o, now, now});
    return entries_.back().phone;
}

void TwoLayouts::apply(bool phone) const {
    for (const Entry& e : entries_) put(*e.object, phone ? e.phone : e.wide, e.phone);
}

}  // namespace progress
