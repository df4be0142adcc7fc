// Collisions and ray casts against the boxes of enabled colliders. A fixed
// step (0.02 s of scaled time) finds the bodies that began to touch another
// collider and tells both sides; ray casts go from the camera through a
// screen point.

#include <algorithm>
#include <cmath>

#include "engine_parts.hpp"

namespace eng {

namespace {
// At 0.02 s a step this covers half a second of game time in one frame.
constexpr int kMaxFixedStepsPerFrame = 25;

struct Box {
    Vec3 min, max;
};
// The caller must know that the object has a collider. The absolute value keeps min below max
// under a mirrored scale: size 2 at scale -3 gives a half extent of 3. Rotation plays no part.
Box worldBox(const GameObject& o) {
    const BoxCollider& c = *o.collider();
    Vec3 s = o.lossyScale();
    Vec3 center = o.position() + mul(c.center, s);
    Vec3 half{std::fabs(c.size.x * s.x) / 2, std::fabs(c.size.y * s.y) / 2, std::fabs(c.size.z * s.z) / 2};
    return {center - half, center + half};
}
// Bounds are inclusive, so boxes that merely share a face count as touching.
bool overlaps(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}
bool hasLiveCollider(const GameObject& o) {
    return o.collider() && o.collider()->enabled && !o.destroyed() && o.activeInHierarchy();
}
}  // namespace

// The ray runs towards positive z from the screen point, so x and y need only lie within the box's
// bounds.
std::vector<RayHit> Engine::raycastAll(Vec2 px, float maxDistance) const {
    std::vector<RayHit> hits;
    if (!scene_) return hits;
    Vec3 origin = screenToWorld(px);
    scene_->forEach([&](GameObject& o) {
        if (!hasLiveCollider(o)) return;
        Box b = worldBox(o);
        if (origin.x < b.min.x || origin.x > b.max.x || origin.y < b.min.y || origin.y > b.max.y) return;
        if (b.max.z < origin.z) return;
        // From z = -10, a box spanning -1 to 1 is hit at distance 9. An origin inside the box
        // gives 0.
        float d = std::max(0.0f, b.min.z - origin.z);
        if (d > maxDistance) return;
        hits.push_back({&o, d});
    });
    // The stable sort leaves hits at equal distance in scene order, so raycast gives the same
    // winner each time.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

GameObject* Engine::raycast(Vec2 px, float maxDistance) const {
    auto hits = raycastAll(px, maxDistance);
    return hits.empty() ? nullptr : hits.front().object;
}

void Engine::physicsStep() {
    std::vector<GameObject*>& bodies = bodies_;
    std::vector<GameObject*>& others = others_;
    // Clearing keeps the vectors' capacity, so later steps can reuse the memory.
    bodies.clear();
    others.clear();
    scene_->forEachActive([&](GameObject& o) {
        if (!o.collider() || !o.collider()->enabled || o.destroyed()) return;
        (o.body ? bodies : others).push_back(&o);
    });
    auto& now = touching_;
    now.clear();
    for (GameObject* b : bodies) {
        Box bb = worldBox(*b);
        // Bodies are tested only against colliders without a body, so two bodies never form a
        // pair.
        for (GameObject* o : others) {
            if (!overlaps(bb, worldBox(*o))) continue;
            now.emplace_back(b, o);
        }
    }
    // Compares with the previous step's pairs, so it must be used before the swap below.
    auto known = [&](const auto& p) { return std::find(contacts_.begin(), contacts_.end(), p) != contacts_.end(); };
    auto& begun = begun_;
    begun.clear();
    for (auto& p : now)
        if (!known(p)) begun.emplace_back(const_cast<GameObject*>(p.first), const_cast<GameObject*>(p.second));
    // Contacts are updated before any callback runs. The old list moves into touching_ and is
    // cleared at the next step.
    contacts_.swap(now);
    auto notify = [&](GameObject& self, GameObject& other) {
        // The behaviours are listed first because a callback may change behaviours_. Both objects
        // are checked again before each call, since the previous one may have switched either off.
        std::vector<Behaviour*> list;
        for (auto& b : self.behaviours_)
            if (!b->removed_ && b->enabled && b->started_) list.push_back(b.get());
        for (Behaviour* b : list) {
            if (!self.activeInHierarchy() || !hasLiveCollider(other)) return;
            b->onCollisionEnter(other);
        }
    };
    for (auto& [b, o] : begun) {
        // A callback for an earlier pair may have disabled or destroyed one of these.
        if (!hasLiveCollider(*b) || !hasLiveCollider(*o)) continue;
        notify(*b, *o);
        notify(*o, *b);
    }
}

// Advances fixedTime in whole steps and leaves the rest for later: from 0 to a time of 0.05 it
// runs steps at 0.02 and 0.04.
void Engine::fixedSteps() {
    int steps = 0;
    while (time_.fixedTime + Time::kFixedStep <= time_.time + kTimeEpsilon) {
        time_.fixedTime += Time::kFixedStep;
        if (++steps > kMaxFixedStepsPerFrame) {
            // A very long frame: catch up without simulating every step.
            time_.fixedTime = time_.time;
        }
        physicsStep();
        // The count rises before sequences resume, so one that began waiting in an earlier step,
        // or in a collision callback of this one, is now due.
        ++time_.fixedStepCount;
        resumeSequences(WaitKind::FixedStep);
        if (steps > kMaxFixedStepsPerFrame) break;
    }
}

}  // namespace eng
