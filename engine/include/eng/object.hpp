#pragma once
// Scene objects: a name, an own active flag, a parent and ordered children, a
// position and scale, optional components and any number of behaviours.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/animation.hpp"
#include "eng/behaviour.hpp"
#include "eng/components.hpp"
#include "eng/math.hpp"

namespace eng {

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name) : name_(std::move(name)) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Activation. Becoming active in the hierarchy runs onEnable on every
    // behaviour that wakes up, inside this call; becoming inactive ends their
    // sequences.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Moves this object under `newParent` (or to the scene root when null),
    // keeping its world position.
    void setParent(GameObject* newParent);
    std::string path() const;

    // Transform. There is no rotation in this game.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) { localPos_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    // Translation along the object's own axes.
    void translate(Vec3 delta) { setPosition(position() + delta); }

    // Components.
    SpriteRenderer* renderer() { return renderer_.get(); }
    const SpriteRenderer* renderer() const { return renderer_.get(); }
    SpriteRenderer& addRenderer() { return ensure(renderer_); }
    TextMesh* text() { return text_.get(); }
    const TextMesh* text() const { return text_.get(); }
    TextMesh& addText() { return ensure(text_); }
    BoxCollider* collider() { return collider_.get(); }
    const BoxCollider* collider() const { return collider_.get(); }
    BoxCollider& addCollider() { return ensure(collider_); }
    Animation* animation() { return animation_.get(); }
    const Animation* animation() const { return animation_.get(); }
    Animation& addAnimation() { return ensure(animation_); }
    AudioSource* audio() { return audio_.get(); }
    const AudioSource* audio() const { return audio_.get(); }
    AudioSource& addAudio() { return ensure(audio_); }
    // A moving body: its collider reports when it begins to touch others.
    bool body = false;

    // Behaviours.
    template <class T, class... Args>
    T& addBehaviour(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        attach(std::move(b));
        return ref;
    }
    template <class T>
    T* getBehaviour() const {
        for (auto& b : behaviours_)
            if (!b->removed_)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    // Removes a behaviour from this object (it stops at once; its memory goes
    // at the end of the frame).
    void removeBehaviour(Behaviour& b);

    Scene* scene() const { return scene_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Engine;

    template <class C>
    static C& ensure(std::unique_ptr<C>& p) {
        if (!p) p = std::make_unique<C>();
        return *p;
    }
    void attach(std::unique_ptr<Behaviour> b);
    void wake();                  // became active in hierarchy
    void sleep();                 // became inactive in hierarchy
    void purgeRemoved();

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPos_{};
    Vec3 localScale_{1, 1, 1};
    std::unique_ptr<SpriteRenderer> renderer_;
    std::unique_ptr<TextMesh> text_;
    std::unique_ptr<BoxCollider> collider_;
    std::unique_ptr<Animation> animation_;
    std::unique_ptr<AudioSource> audio_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace eng
