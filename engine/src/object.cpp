/*
 * Keeps the tree of game objects: switching on and off, attached behaviours, parents and world
 * positions. An object counts as active only if it and all its ancestors are, and wake and sleep
 * pass a change of that down the tree. Hooks run inside these calls and may change the tree, so
 * the loops check again as they go. Removed behaviours are only marked, and freed later by
 * purgeRemoved.
 */
#include "eng/object.hpp"

#include <algorithm>

#include "eng/engine.hpp"
#include "eng/scene.hpp"

namespace eng {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (on == active_) return;
    // Until the scene is live only the flag is set; Engine::buildScene wakes the active roots once
    // everything is built.
    if (!scene_ || !scene_->live_ || destroyed_) {
        active_ = on;
        return;
    }
    bool was = activeInHierarchy();
    active_ = on;
    bool now = activeInHierarchy();
    // Under an inactive parent neither case applies: the flag waits until the parent is switched
    // on.
    if (!was && now) wake();
    if (was && !now) sleep();
}

void GameObject::wake() {
    Engine& eng = scene_->engine();
    // Snapshot: an onEnable may add behaviours or switch this object off again.
    std::vector<Behaviour*> list;
    for (auto& b : behaviours_)
        if (!b->removed_) list.push_back(b.get());
    for (Behaviour* b : list) {
        if (!activeInHierarchy()) return;
        // Still valid to read, because a removed behaviour stays allocated until purgeRemoved.
        if (b->removed_) continue;
        if (!b->started_) eng.awaitStart(*b);
        if (b->enabled) b->onEnable();
    }
    if (!activeInHierarchy()) return;
    if (animation_ && animation_->playAutomatically && animation_->defaultClip())
        animation_->play(animation_->defaultClip()->name);
    // Goes by index because a hook may add children, which would invalidate iterators.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!activeInHierarchy()) return;
        GameObject* c = children_[i].get();
        if (c->active_) c->wake();
    }
}

void GameObject::sleep() {
    Engine& eng = scene_->engine();
    for (auto& b : behaviours_) {
        // Sequences end with the switch-off, before onDisable; wake does not bring them back.
        eng.killSequences(*b);
        if (!b->removed_ && b->enabled) b->onDisable();
    }
    if (audio_) audio_->stop();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* c = children_[i].get();
        // Children whose own flag is off were asleep already and get no second onDisable.
        if (c->active_) c->sleep();
    }
}

void GameObject::attach(std::unique_ptr<Behaviour> b) {
    b->owner_ = this;
    Behaviour* raw = b.get();
    behaviours_.push_back(std::move(b));
    if (scene_ && scene_->live_ && activeInHierarchy()) {
        scene_->engine().awaitStart(*raw);
        if (raw->enabled) raw->onEnable();
    }
}

// Marks only, since the engine's lists may still hold the pointer in this frame. behaviourRemoved
// asks for the purge, which removeWhatWent does after dropping the behaviour from pendingStart_.
void GameObject::removeBehaviour(Behaviour& b) {
    if (b.owner_ != this || b.removed_) return;
    if (scene_) {
        scene_->engine().killSequences(b);
        scene_->engine().behaviourRemoved();
    }
    b.removed_ = true;
}

void GameObject::purgeRemoved() {
    std::erase_if(behaviours_, [](const std::unique_ptr<Behaviour>& b) { return b->removed_; });
    for (auto& c : children_) c->purgeRemoved();
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the move and set again after it, so the object stays in place in the world. Its
    // local scale is untouched, so its world size follows the new parent.
    Vec3 world = position();
    bool was = activeInHierarchy();
    auto self = scene_->detach(*this);
    scene_->adopt(std::move(self), newParent);
    setPosition(world);
    if (scene_->live_) {
        bool now = activeInHierarchy();
        if (!was && now) wake();
        if (was && !now) sleep();
    }
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

Vec3 GameObject::lossyScale() const {
    return parent_ ? mul(parent_->lossyScale(), localScale_) : localScale_;
}

// A parent at 10 with scale 2 puts a child with local position 3 at 16; setPosition reverses this,
// (16 - 10) / 2 = 3.
Vec3 GameObject::position() const {
    return parent_ ? parent_->position() + mul(parent_->lossyScale(), localPos_) : localPos_;
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPos_ = world;
        return;
    }
    Vec3 base = parent_->position();
    Vec3 s = parent_->lossyScale();
    // On an axis the parent scales to zero, every local value lands on the parent, so 0 is used
    // instead of dividing.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    Vec3 d = world - base;
    localPos_ = {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

}  // namespace eng
