#pragma once
// How big a button's hit area is at least. The camera shows 10 world units
// from the bottom of the screen to the top on every screen shape, so on a
// 6.1-inch phone held sideways (390 CSS px high at 3 device pixels each, 460
// pixels to the inch) a unit is 6.46 mm, and a small fingertip's 9 mm is 1.4
// units. Hit areas may be larger than a button's picture; buttons whose
// pictures are smaller keep their look and take taps a little around them.

#include <algorithm>
#include <initializer_list>

#include "eng/object.hpp"

namespace scenes {

// The smallest side of a hit area: 9.4 mm on that phone.
inline constexpr float kNajmanjiDodir = 1.45f;

// A collider's size for a picture of `art`: the picture's, grown to the
// smallest hit area where it is smaller.
inline eng::Vec3 hitArea(eng::Vec2 art, float depth) {
    return {std::max(art.x, kNajmanjiDodir), std::max(art.y, kNajmanjiDodir), depth};
}

// The top of what the camera shows, on every screen shape, and how far below
// it a hit area ends.
inline constexpr float kVrhEkrana = 5.0f;
inline constexpr float kIspodVrha = 0.05f;

// Where a button's hit area begins at the bottom and ends at the top, in the world.
inline float hitBottom(const eng::GameObject& b) {
    return b.position().y + b.collider()->center.y - b.collider()->size.y / 2;
}
inline float hitTop(const eng::GameObject& b) { return hitBottom(b) + b.collider()->size.y; }

// Moves a button's hit area down where it would reach past the top of the
// screen, so that it stays whole on every screen.
inline void keepUnderTheTop(eng::GameObject& b) {
    const float over = hitTop(b) - (kVrhEkrana - kIspodVrha);
    if (over > 0) b.collider()->center.y -= over;
}

// Rows of buttons on one parent that stand closer than a hit area, from the
// top down: each row's hit area is a fingertip high, the areas stacked edge
// to edge about the rows' middle, so that none reaches into the next row and
// each still lies over its own button (rows 1.3 units apart, buttons 1 unit
// high: four rows' areas reach 0.225 past the outer rows' middles, and every
// button stays inside its own area).
inline void stackHitAreas(std::initializer_list<eng::GameObject*> rows) {
    float middle = 0;
    for (const eng::GameObject* b : rows) middle += b->localPosition().y;
    middle /= static_cast<float>(rows.size());
    float top = middle + kNajmanjiDodir * static_cast<float>(rows.size()) / 2;
    for (eng::GameObject* b : rows) {
        eng::BoxCollider& c = *b->collider();
        c.size.y = kNajmanjiDodir;
        c.center.y = top - kNajmanjiDodir / 2 - b->localPosition().y;
        top -= kNajmanjiDodir;
    }
}

}  // namespace scenes
