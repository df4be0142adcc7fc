#pragma once
// The defeat relay on the object named "ZaLost": a zombie that has reached the
// hero sends it "Aktiviraj", and it shows the defeat screen. In practice
// there is no defeat: the zombies at the hero are thrown back instead.

#include <string_view>

#include "eng/object.hpp"

namespace results {

class ZaLost : public eng::BehaviourOf<ZaLost> {
public:
    static constexpr std::string_view kClassName = "ZaLost";

    bool receive(std::string_view name, const eng::MessageArg& arg) override;
    void describe(eng::FieldVisitor& v) override;

    void Aktiviraj();

    eng::GameObject* HolderLost = nullptr;
    bool practice = false;  // a practice session: throw back, never lose
    static constexpr float kOdbaci = 7.0f;  // how far back, in world units
};

}  // namespace results
