// Objects made at run time as copies of a template, and objects destroyed
// (at once or after a delay) at the end of a frame.

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>

#include "engine_parts.hpp"

namespace eng {

namespace {
// Points a copy's references to objects inside the copied tree at their
// copies; references to anything outside stay as they are.
class Remapper final : public FieldVisitor {
public:
    // The map is held by reference, so it must outlive the visitor. instantiate finishes filling
    // it before any remapping begins.
    explicit Remapper(const std::unordered_map<const GameObject*, GameObject*>& m) : map_(m) {}
    using FieldVisitor::field;
    void field(std::string_view, GameObject*& v) override {
        // Null is never a key, so a null reference stays null.
        if (auto it = map_.find(v); it != map_.end()) v = it->second;
    }
    // Elements are taken by reference and rewritten in place through the overload above, so order
    // and length stay the same.
    void field(std::string_view n, std::vector<GameObject*>& v) override {
        for (auto& p : v) field(n, p);
    }

private:
    const std::unordered_map<const GameObject*, GameObject*>& map_;
};

template <class C>
std::unique_ptr<C> copyOf(const std::unique_ptr<C>& p) {
    // An absent component stays absent, and a present one gets its own copy, so the two objects
    // share no component.
    return p ? std::make_unique<C>(*p) : nullptr;
}
}  // namespace

// Works in two passes: the whole tree is copied first, then references are remapped. A behaviour
// may point to an object that is copied after it, so the map must be complete before describe
// runs.
GameObject& Engine::instantiate(const GameObject& original, std::optional<Vec3> position) {
    std::unordered_map<const GameObject*, GameObject*> map;
    std::vector<Behaviour*> copies;
    std::function<std::unique_ptr<GameObject>(const GameObject&, GameObject*)> copyTree =
        [&](const GameObject& src, GameObject* parent) {
            auto o = std::make_unique<GameObject>(src.name_);
            o->active_ = src.active_;
            o->parent_ = parent;
            o->scene_ = scene_.get();
            o->localPos_ = src.localPos_;
            o->localScale_ = src.localScale_;
            o->body = src.body;
            o->renderer_ = copyOf(src.renderer_);
            o->text_ = copyOf(src.text_);
            o->collider_ = copyOf(src.collider_);
            o->animation_ = copyOf(src.animation_);
            o->audio_ = copyOf(src.audio_);
            map[&src] = o.get();
            for (auto& b : src.behaviours_) {
                if (b->removed_) continue;
                auto c = b->clone();
                // The clone must belong to the new object, since engine() and the sequence code
                // reach everything through owner_.
                c->owner_ = o.get();
                copies.push_back(c.get());
                o->behaviours_.push_back(std::move(c));
            }
            for (auto& ch : src.children_) o->children_.push_back(copyTree(*ch, o.get()));
            return o;
        };
    auto copy = copyTree(original, nullptr);
    Remapper remap(map);
    for (Behaviour* b : copies) b->describe(remap);
    // The copy becomes a root even if the original had a parent, so the original's position and
    // lossy scale, with its parents' share included, replace the local values copied above.
    copy->localPos_ = position ? *position : original.position();
    copy->localScale_ = original.lossyScale();
    GameObject& ref = *copy;
    scene_->adopt(std::move(copy), nullptr);
    // Waking comes last, when the tree is in the scene and its references already point to the
    // copies.
    if (scene_->live_ && ref.activeInHierarchy()) ref.wake();
    return ref;
}

void Engine::destroy(GameObject& obj, float delaySeconds) {
    // A negative delay counts as zero. Nothing is freed here; the object lives until
    // processDestroys finds the time reached.
    destroys_.push_back({&obj, time_.time + std::max(0.0f, delaySeconds)});
}

void Engine::processDestroys() {
    if (destroys_.empty()) return;
    std::vector<GameObject*> due;
    // Due requests leave the list before any object is touched, so the loop below runs over its
    // own vector while destroys_ may change.
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
        if (d.at > time_.time + kTimeEpsilon) return false;
        due.push_back(d.obj);
        return true;
    });
    for (GameObject* obj : due) {
        // The object may have gone already with a parent destroyed earlier.
        bool present = false;
        // Only the address is compared, and obj is not dereferenced until it is found in the
        // scene. This also skips an object that was queued twice.
        scene_->forEach([&](GameObject& o) { present = present || &o == obj; });
        if (!present) continue;
        if (obj->activeInHierarchy()) obj->sleep();
        std::set<const GameObject*> gone;
        std::function<void(GameObject&)> mark = [&](GameObject& o) {
            o.destroyed_ = true;
            gone.insert(&o);
            for (auto& b : o.behaviours_) killSequences(*b);
            for (auto& c : o.children_) mark(*c);
        };
        mark(*obj);
        // These lists hold plain pointers to the objects or their behaviours, so entries for the
        // whole subtree must go before detach frees it.
        std::erase_if(pendingStart_, [&](Behaviour* b) { return gone.count(b->owner_) > 0; });
        std::erase_if(contacts_, [&](auto& p) { return gone.count(p.first) || gone.count(p.second); });
        std::erase_if(destroys_, [&](auto& d) { return gone.count(d.obj) > 0; });
        compactSequences();
        scene_->detach(*obj);  // frees the object and its children
    }
}

}  // namespace eng
