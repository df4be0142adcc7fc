/*
 * Builds the JSON view of one scene object, as the find op returns it. describeObject writes what
 * any object has, adds keys for a text, renderer, animation, audio or collider only where the
 * object has one, and then lets each behaviour that isn't removed report its fields through a
 * JsonFields visitor. Children are given by name only, so the view doesn't descend into them.
 */
#include "driver/object_view.hpp"

#include <cmath>
#include <map>

namespace app {
namespace {

nlohmann::json vec(const eng::Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// A world rectangle around `center` of `size` scaled by `scale`: [left, bottom, right, top].
nlohmann::json rect(eng::Vec3 center, float w, float h, eng::Vec3 scale) {
    // The absolute values keep left below right when a scale is negative: width 4 at scale -2
    // around x = 10 gives 6 to 14.
    const float hw = std::fabs(w * scale.x) / 2, hh = std::fabs(h * scale.y) / 2;
    return nlohmann::json::array({center.x - hw, center.y - hh, center.x + hw, center.y + hh});
}

// Collects a behaviour's data-model fields that are numbers, booleans or
// texts; references show as the referenced object's name.
class JsonFields final : public eng::FieldVisitor {
public:
    // Holds a reference, so the JSON object has to outlive the visitor.
    explicit JsonFields(nlohmann::json& out) : out_(out) {}
    void field(std::string_view n, int& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, float& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, bool& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, std::string& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, eng::Vec3& v) override { out_[std::string(n)] = vec(v); }
    void field(std::string_view n, std::vector<int>& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, eng::GameObject*& v) override {
        out_[std::string(n)] = v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
    }
    void field(std::string_view n, std::vector<eng::GameObject*>& v) override {
        auto arr = nlohmann::json::array();
        // Empty references stay in the array as null, so positions match the behaviour's own list.
        for (auto* o : v) arr.push_back(o ? nlohmann::json(o->name()) : nlohmann::json(nullptr));
        out_[std::string(n)] = arr;
    }

private:
    nlohmann::json& out_;
};

}  // namespace

nlohmann::json describeObject(eng::GameObject& o) {
    nlohmann::json j;
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["path"] = o.path();
    j["position"] = vec(o.position());
    j["scale"] = vec(o.localScale());
    auto kids = nlohmann::json::array();
    for (std::size_t i = 0; i < o.childCount(); ++i) kids.push_back(o.child(i)->name());
    j["children"] = kids;
    if (auto* t = o.text()) j["text"] = t->text;
    if (auto* r = o.renderer()) {
        j["renderer"] = r->enabled;
        j["texture"] = r->texture;
        j["bounds"] = rect(o.position(), r->size.x, r->size.y, o.lossyScale());
    }
    if (auto* a = o.animation()) j["animations"] = a->playingClips();
    if (auto* a = o.audio()) j["audio"] = {{"playing", a->isPlaying()}, {"volume", a->volume}, {"clip", a->clip}};
    if (auto* c = o.collider()) {
        j["collider"] = c->enabled;
        const eng::Vec3 sc = o.lossyScale();
        // The middle of this rectangle is the point OpContext::pointOf aims at, since both add the
        // scaled centre to the position.
        j["colliderBounds"] = rect(o.position() + eng::mul(c->center, sc), c->size.x, c->size.y, sc);
    }
    nlohmann::json fields = nlohmann::json::object();
    std::map<std::string, int> seen;
    for (auto& b : o.behaviours()) {
        // Skipped before counting, so a removed behaviour doesn't use up a number in the keys
        // below.
        if (b->removed()) continue;
        std::string key(b->className());
        // A second behaviour of the same class gets "#2" after its name, a third "#3"; with equal
        // keys the later one would overwrite the earlier.
        if (int n = ++seen[key]; n > 1) key += "#" + std::to_string(n);
        // Starts as an object so that a behaviour reporting no fields shows {} and not null.
        nlohmann::json f = nlohmann::json::object();
        JsonFields visitor(f);
        b->describe(visitor);
        fields[key] = f;
    }
    j["fields"] = fields;
    return j;
}

}  // namespace app
