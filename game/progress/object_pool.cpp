#include "progress/object_pool.hpp"

#include "eng/scene.hpp"

namespace progress {
namespace {
constexpr eng::Color kInk{0.12f, 0.12f, 0.12f, 1};
}  // namespace

eng::GameObject& ObjectPool::take(std::size_t i, eng::GameObject& parent) {
    const bool text = kind_ == Kind::Text;
    while (objects_.size() <= i) {
        eng::GameObject& o = parent.scene()->create(text ? "ProgressText" : "ProgressShape", &parent);
        if (text) {
            eng::TextMesh& m = o.addText();
            m.color = kInk;
        } else {
            o.addRenderer();  // no picture: a plain coloured rectangle
        }
        objects_.push_back(&o);
    }
    eng::GameObject& o = *objects_[i];
    o.setActive(true);
    return o;
}

void ObjectPool::hideFrom(std::size_t used) {
    for (std::size_t i = used; i < objects_.size(); ++i) objects_[i]->setActive(false);
}

std::optional<std::size_t> ObjectPool::indexOf(const eng::GameObject* o) const {
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] == o) return i;
    return std::nullopt;
}

}  // namespace progress
