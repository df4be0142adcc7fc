/*
 * Owns the objects as a tree, each held by its parent's children_ or, without a parent, by roots_.
 * create and adopt put objects in, and detach takes one out and passes its ownership to the
 * caller. Searches go depth first, each parent before its children.
 */
#include "eng/scene.hpp"

#include <algorithm>

namespace eng {

Scene::~Scene() = default;

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *obj;
    // adopt sets only the parent, so the scene must be filled in here.
    ref.scene_ = this;
    adopt(std::move(obj), parent);
    return ref;
}

void Scene::adopt(std::unique_ptr<GameObject> obj, GameObject* parent) {
    obj->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(obj));
    else
        roots_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::detach(GameObject& obj) {
    // The owning list must be picked before parent_ is cleared below.
    auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &obj; });
    std::unique_ptr<GameObject> out;
    if (it != list.end()) {
        out = std::move(*it);
        list.erase(it);
    }
    obj.parent_ = nullptr;
    // Null if the object was not in the list. A caller that drops the result destroys the object
    // with its children.
    return out;
}

namespace {
void visit(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    // The count is read again each round, so children that fn appends are visited too and a
    // reallocated list does no harm.
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), fn);
}
GameObject* firstActive(GameObject& o, std::string_view name) {
    // An inactive object hides its whole subtree from the search.
    if (!o.activeSelf()) return nullptr;
    if (o.name() == name) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (auto* f = firstActive(*o.child(i), name)) return f;
    return nullptr;
}
}  // namespace

void Scene::forEach(const std::function<void(GameObject&)>& fn) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i], fn);
}

std::vector<GameObject*> Scene::findAll(std::string_view name) const {
    std::vector<GameObject*> out;
    // Inactive objects are included, unlike in findActive.
    forEach([&](GameObject& o) {
        if (o.name() == name) out.push_back(&o);
    });
    return out;
}

GameObject* Scene::findActive(std::string_view name) const {
    for (auto& r : roots_)
        if (auto* f = firstActive(*r, name)) return f;
    return nullptr;
}

}  // namespace eng
