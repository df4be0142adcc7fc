#pragma once
// A scene owns its objects. Objects are visited in scene order: the roots in
// creation order, each followed depth-first by its children.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "eng/object.hpp"

namespace eng {

class Engine;

class Scene {
public:
    Scene(Engine& engine, int index) : engine_(&engine), index_(index) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int index() const { return index_; }
    Engine& engine() const { return *engine_; }

    // Creates an object under `parent` (or at the root), active by default.
    GameObject& create(std::string name, GameObject* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void forEach(const std::function<void(GameObject&)>& fn) const;
    // Every object that is active in the hierarchy, in scene order, without
    // going into switched-off subtrees (the per-frame passes see only what
    // plays). An object's own flag is read as it is reached.
    template <class Fn>
    void forEachActive(Fn&& fn) const {
        for (std::size_t i = 0; i < roots_.size(); ++i) visitActive(*roots_[i], fn);
    }
    // Every object of that name, active or not, in scene order.
    std::vector<GameObject*> findAll(std::string_view name) const;
    // The first object of that name that is active in the hierarchy.
    GameObject* findActive(std::string_view name) const;

    // True once the scene is built and running: from then on activation hooks
    // fire as objects are switched on.
    bool live() const { return live_; }

    // The main camera keeps 10 world units of height on every screen shape,
    // so a narrower screen sees less width. A scene whose screens are laid
    // out for a fixed width sets this: on screens narrower than that width
    // the camera shows it whole, and more height instead. 0 keeps the height.
    float minVisibleWidth = 0;

private:
    template <class Fn>
    static void visitActive(GameObject& o, Fn& fn) {
        if (!o.activeSelf()) return;
        fn(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) visitActive(*o.child(i), fn);
    }
    friend class Engine;
    friend class GameObject;
    std::unique_ptr<GameObject> detach(GameObject& obj);
    void adopt(std::unique_ptr<GameObject> obj, GameObject* parent);

    Engine* engine_;
    int index_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace eng
