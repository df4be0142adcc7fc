#pragma once
// Behaviours: the game's logic attached to objects. The engine calls their
// hooks; they reach each other through references the scene sets, by looking
// objects up by name, and by named messages.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "eng/math.hpp"
#include "eng/sequence.hpp"

namespace eng {

class Engine;
class GameObject;
class Overlay;

// The argument of a named message: none, a text, an integer, an integer array.
using MessageArg = std::variant<std::monostate, std::string, int, std::vector<int>>;

// Visits a behaviour's data-model fields by the names the driver shows and
// tests read. Serves the driver's inspection and the remapping of references
// when a template is copied. Every kind of field is passed over unless a
// visitor overrides it, so a visitor names only the kinds it looks at.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view /*name*/, int& /*v*/) {}
    virtual void field(std::string_view /*name*/, float& /*v*/) {}
    virtual void field(std::string_view /*name*/, bool& /*v*/) {}
    virtual void field(std::string_view /*name*/, std::string& /*v*/) {}
    virtual void field(std::string_view /*name*/, Vec3& /*v*/) {}
    virtual void field(std::string_view /*name*/, GameObject*& /*v*/) {}
    virtual void field(std::string_view /*name*/, std::vector<GameObject*>& /*v*/) {}
    virtual void field(std::string_view /*name*/, std::vector<int>& /*v*/) {}
};

class Behaviour {
public:
    virtual ~Behaviour();

    virtual std::string_view className() const = 0;
    virtual std::unique_ptr<Behaviour> clone() const = 0;

    // Hooks. onEnable runs synchronously inside every activation; start once
    // before the object's first frame; update every frame.
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onCollisionEnter(GameObject& /*other*/) {}
    virtual void onOverlay(Overlay& /*overlay*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    // A named message; returns whether this behaviour has an operation of
    // that name.
    virtual bool receive(std::string_view /*name*/, const MessageArg& /*arg*/) { return false; }
    virtual void describe(FieldVisitor& /*v*/) {}

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;

    // Runs the sequence's first step now; later steps run when their waits
    // elapse. The sequence ends when this object is deactivated or destroyed.
    void startSequence(Sequence seq);
    void stopAllSequences();

    bool enabled = true;
    bool started() const { return started_; }
    bool removed() const { return removed_; }

protected:
    Behaviour() = default;
    // Copying a behaviour copies its data, never its running sequences or owner.
    Behaviour(const Behaviour& o) : enabled(o.enabled) {}
    Behaviour& operator=(const Behaviour&) = delete;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool started_ = false;
    bool removed_ = false;
};

// Gives a behaviour its class name and copy.
//   class Generate : public BehaviourOf<Generate> { static constexpr ... kClassName = "Generate"; };
template <class T>
class BehaviourOf : public Behaviour {
public:
    std::string_view className() const override { return T::kClassName; }
    std::unique_ptr<Behaviour> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

// A per-class table of named messages.
template <class T>
struct MessageEntry {
    std::string_view name;
    void (*run)(T&, const MessageArg&);
};

template <class T, std::size_t N>
bool dispatchMessage(T& self, const MessageEntry<T> (&table)[N], std::string_view name,
                     const MessageArg& arg) {
    for (const auto& e : table) {
        if (e.name == name) {
            e.run(self, arg);
            return true;
        }
    }
    return false;
}

// Helpers to read a message argument of the expected kind.
inline std::string messageText(const MessageArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}

}  // namespace eng
