#pragma once
// The hit sound: each time its object is switched on it plays the sound once,
// then switches the object off again.

#include <string_view>

#include "eng/object.hpp"

namespace battle {

class Bum : public eng::BehaviourOf<Bum> {
public:
    static constexpr std::string_view kClassName = "Bum";

    void update() override;
    void describe(eng::FieldVisitor& v) override;

    eng::GameObject* udarac = nullptr;  // carries the hit sound's audio source

private:
    eng::Sequence Udario();
    bool prekidac = true;
};

}  // namespace battle
