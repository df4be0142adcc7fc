#include "eng/focus.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "eng/engine.hpp"

namespace eng {

namespace {

bool isMove(Key k) {
    return k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down || k == Key::Tab || k == Key::BackTab;
}
bool isPress(Key k) { return k == Key::Enter || k == Key::Space; }

// The collider's box as it lands on the screen.
ScreenRect screenRectOf(const Engine& e, const GameObject& o) {
    // The object must have a collider; collect checks that before it calls here.
    const BoxCollider& c = *o.collider();
    Vec3 s = o.lossyScale();
    Vec3 mid = o.position() + mul(c.center, s);
    // A mirrored object has a negative scale, and fabs keeps its half extents positive: size 2 at
    // scale -3 gives 3.
    float hx = std::fabs(c.size.x * s.x) / 2, hy = std::fabs(c.size.y * s.y) / 2;
    Vec2 a = e.worldToScreen({mid.x - hx, mid.y + hy, mid.z});
    Vec2 b = e.worldToScreen({mid.x + hx, mid.y - hy, mid.z});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// What the ring goes around: the button's picture where it has one (a hit
// area may reach past it, over a neighbour's text), else its collider's box.
ScreenRect ringRectOf(const Engine& e, const GameObject& o, const ScreenRect& hit) {
    const SpriteRenderer* r = o.renderer();
    if (!r || !r->enabled || r->size.x <= 0 || r->size.y <= 0) return hit;
    Vec3 s = o.lossyScale();
    Vec3 mid = o.position();
    float hx = std::fabs(r->size.x * s.x) / 2, hy = std::fabs(r->size.y * s.y) / 2;
    Vec2 a = e.worldToScreen({mid.x - hx, mid.y + hy, mid.z});
    Vec2 b = e.worldToScreen({mid.x + hx, mid.y - hy, mid.z});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

void KeyboardFocus::sceneChanged() {
    focus_ = nullptr;
    pressed_ = nullptr;
    away_ = nullptr;
    focusName_.clear();
    targets_.clear();
    lastTargets_.clear();
    releaseAt_.reset();
    ring_.reset();
}

void KeyboardFocus::gather(const Engine& engine, std::vector<FocusButton>& found, std::vector<Target>& out) const {
    out.clear();
    found.clear();
    const Scene* scene = engine.currentScene();
    if (!finder_ || !scene) return;
    finder_(*scene, found);
    const float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
    for (const FocusButton& b : found) {
        GameObject* o = b.object;
        if (!o || o->destroyed() || !o->activeInHierarchy() || !o->collider() || !o->collider()->enabled) continue;
        if (std::any_of(out.begin(), out.end(), [o](const Target& t) { return t.object == o; })) continue;
        ScreenRect r = screenRectOf(engine, *o);
        Vec2 c = r.centre();
        if (c.x < 0 || c.y < 0 || c.x >= w || c.y >= h) continue;
        // Only what a tap at its centre would reach: a dialog in front or a
        // padlock over a level takes the ray instead.
        if (engine.raycast(c) != o) continue;
        out.push_back({o, b.shortcut, b.keepsArrows, r});
    }
}

void KeyboardFocus::collect(const Engine& engine) {
    lastTargets_.clear();
    for (const Target& t : targets_) lastTargets_.push_back(t.object);
    gather(engine, found_, targets_);
}

std::vector<KeyboardFocus::Reachable> KeyboardFocus::reachable(const Engine& engine) const {
    std::vector<FocusButton> found;
    std::vector<Target> targets;
    gather(engine, found, targets);
    std::vector<Reachable> out;
    for (const Target* t : readingOrder(targets)) out.push_back({t->object, t->rect});
    return out;
}

// away_ is the button that lost the focus by dropping out of the list, for instance behind a
// dialog. Once it is listed again it gets the focus back, unless the player has moved the focus
// since.
void KeyboardFocus::takeBackFocus() {
    if (!away_) return;
    for (const Target& t : targets_)
        if (t.object == away_) {
            focus_ = away_;
            away_ = nullptr;
            return;
        }
}

const KeyboardFocus::Target* KeyboardFocus::current() const {
    for (const Target& t : targets_)
        if (t.object == focus_) return &t;
    return nullptr;
}

// Null only when there are no targets. The new-screen case relies on targets_ keeping the finder's
// order.
const KeyboardFocus::Target* KeyboardFocus::fallback() const {
    if (targets_.empty()) return nullptr;
    // Within one screen (a tab was switched, a button hid) the button nearest
    // to where the ring was takes over; a new screen starts at its first.
    bool sameScreen = std::any_of(targets_.begin(), targets_.end(), [this](const Target& t) {
        return std::find(lastTargets_.begin(), lastTargets_.end(), t.object) != lastTargets_.end();
    });
    if (ring_ && sameScreen) {
        Vec2 c = ring_->centre();
        const Target* best = nullptr;
        float bestD = 0;
        for (const Target& t : targets_) {
            Vec2 p = t.rect.centre();
            float d = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
            // Squared distances are enough for comparing, and on a tie the earlier target stays.
            if (!best || d < bestD) {
                best = &t;
                bestD = d;
            }
        }
        return best;
    }
    return &targets_.front();
}

// Splits the way to each target into a part along the key's direction and a part across it. Screen
// y grows downwards, so Up negates dy. Null means nothing lies on that side.
const KeyboardFocus::Target* KeyboardFocus::inDirection(const Target& from, Key direction) const {
    Vec2 c = from.rect.centre();
    const Target* best = nullptr;
    float bestScore = 0;
    // The second pass runs only if the cone held nothing.
    for (int pass = 0; pass < 2 && !best; ++pass) {
        for (const Target& t : targets_) {
            if (&t == &from) continue;
            Vec2 p = t.rect.centre();
            float dx = p.x - c.x, dy = p.y - c.y;
            float along = 0, across = 0;
            switch (direction) {
                case Key::Left: along = -dx, across = std::fabs(dy); break;
                case Key::Right: along = dx, across = std::fabs(dy); break;
                case Key::Up: along = -dy, across = std::fabs(dx); break;
                default: along = dy, across = std::fabs(dx); break;
            }
            // Targets behind, or less than a pixel ahead, do not count as being on that side.
            if (along < 1) continue;
            // First within a cone of about 60 degrees each side, then anything
            // on that side at all.
            if (pass == 0 && across > along * 1.75f) continue;
            // Sideways offset costs double, so a well aligned button beats a nearer one off the
            // line: 100 along and 10 across scores 120, while 60 along and 40 across scores 140.
            float score = along + 2 * across;
            if (!best || score < bestScore) {
                best = &t;
                bestScore = score;
            }
        }
    }
    return best;
}

std::vector<const KeyboardFocus::Target*> KeyboardFocus::readingOrder(const std::vector<Target>& targets) {
    // Rows from the top, each row from the left. A button whose centre lies
    // within half the row's height of the row's first button belongs to
    // that row.
    std::vector<const Target*> order;
    for (const Target& t : targets) order.push_back(&t);
    std::stable_sort(order.begin(), order.end(),
                     [](const Target* a, const Target* b) { return a->rect.centre().y < b->rect.centre().y; });
    for (std::size_t i = 0; i < order.size();) {
        const Target* first = order[i];
        float limit = first->rect.centre().y + (first->rect.bottom - first->rect.top) / 2;
        std::size_t j = i + 1;
        while (j < order.size() && order[j]->rect.centre().y <= limit) ++j;
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j),
                         [](const Target* a, const Target* b) { return a->rect.centre().x < b->rect.centre().x; });
        i = j;
    }
    return order;
}

const KeyboardFocus::Target* KeyboardFocus::inTabOrder(const Target& from, bool forward) const {
    const std::vector<const Target*> order = readingOrder(targets_);
    auto at = std::find(order.begin(), order.end(), &from);
    if (at == order.end()) return order.empty() ? nullptr : order.front();
    std::size_t i = static_cast<std::size_t>(at - order.begin());
    std::size_t n = order.size();
    return order[forward ? (i + 1) % n : (i + n - 1) % n];
}

void KeyboardFocus::beforeFrame(const Engine& engine, InputState& in) {
    // A pointer or a finger going down means a mouse or touch player: the
    // ring goes until a focus key is pressed again.
    bool touched = in.pointerDown ||
                   std::any_of(in.touches.begin(), in.touches.end(),
                               [](const Touch& t) { return t.phase == TouchPhase::Began; });
    if (touched) shown_ = false;

    if (releaseAt_) {
        in.pointer = *releaseAt_;
        in.pointerDown = in.pointerHeld = false;
        in.pointerUp = true;
        releaseAt_.reset();
        return;
    }
    auto tapAt = [&](const Target& t) {
        Vec2 at = t.rect.centre();
        in.pointer = at;
        in.pointerDown = in.pointerHeld = true;
        releaseAt_ = at;
    };
    if (const GameObject* outside = std::exchange(pressed_, nullptr); outside && !touched && !in.pointerHeld) {
        collect(engine);
        for (const Target& t : targets_)
            if (t.object == outside) {
                focus_ = outside;
                away_ = nullptr;
                tapAt(t);
                return;
            }
    }
    if (in.keysDown.empty() || touched || in.pointerHeld || in.pointerUp) {
        if (!shown_) ring_.reset();
        return;
    }

    collect(engine);
    takeBackFocus();
    for (Key k : in.keysDown) {
        auto own = std::find_if(targets_.begin(), targets_.end(),
                                [k](const Target& t) { return t.shortcut && *t.shortcut == k; });
        if (own != targets_.end()) {
            tapAt(*own);
            return;
        }
        if (!isMove(k) && !isPress(k)) continue;
        const Target* now = current();
        if (!shown_ || !now) {
            // The first focus key only shows where the focus is.
            if (shown_ && focus_ && !away_) away_ = focus_;
            shown_ = true;
            const Target* t = now ? now : fallback();
            focus_ = t ? t->object : nullptr;
            if (t) ring_ = t->rect;
            continue;
        }
        if (isPress(k)) {
            tapAt(*now);
            return;
        }
        if (now->keepsArrows && k != Key::Tab && k != Key::BackTab) continue;
        const Target* next = (k == Key::Tab || k == Key::BackTab) ? inTabOrder(*now, k == Key::Tab)
                                                                 : inDirection(*now, k);
        if (next) {
            focus_ = next->object;
            ring_ = next->rect;
            away_ = nullptr;
        }
    }
}

void KeyboardFocus::drawRing(const Engine& engine, Overlay& overlay) {
    focusName_.clear();
    if (!shown_) {
        ring_.reset();
        return;
    }
    collect(engine);
    takeBackFocus();
    const Target* t = current();
    if (!t) {
        // The focused button went away with its screen: the nearest one (or
        // the new screen's first) takes the focus.
        if (focus_ && !away_) away_ = focus_;
        t = fallback();
        focus_ = t ? t->object : nullptr;
    }
    if (!t) {
        ring_.reset();
        return;
    }
    ring_ = t->rect;
    focusName_ = t->object->name();
    // A fourteenth of a world unit: the same on every screen shape, upright too.
    const float line = std::max(3.0f, std::round(engine.pixelsPerUnit() / 14.0f));
    auto frame = [&](ScreenRect r, float thickness, const char* texture) {
        float w = r.right - r.left, h = r.bottom - r.top;
        overlay.drawTexture(r.left, r.top, w, thickness, texture);
        overlay.drawTexture(r.left, r.bottom - thickness, w, thickness, texture);
        overlay.drawTexture(r.left, r.top + thickness, thickness, h - 2 * thickness, texture);
        overlay.drawTexture(r.right - thickness, r.top + thickness, thickness, h - 2 * thickness, texture);
    };
    // A dark band outside and a light one inside it, each a line wide: on
    // any colour, light or dark, one of the two stands out.
    const float pad = line;
    const ScreenRect around = ringRectOf(engine, *t->object, t->rect);
    ScreenRect outer{around.left - pad - 2 * line, around.top - pad - 2 * line, around.right + pad + 2 * line,
                     around.bottom + pad + 2 * line};
    frame(outer, 2 * line, kRingOuter);
    frame({outer.left + line, outer.top + line, outer.right - line, outer.bottom - line}, line, kRingInner);
}

}  // namespace eng
