#pragma once
// A thrown school tool. When it touches a zombie's hit target it hits the
// first living zombie of the row, whichever target it touched, and is switched
// off; after a kill the row is pulled so that the next zombie stands at 8.5 at
// most. A tool that misses is switched off once it is past x = 12.

#include <string_view>

#include "eng/object.hpp"

namespace battle {

class Kolizija : public eng::BehaviourOf<Kolizija> {
public:
    static constexpr std::string_view kClassName = "Kolizija";
    static constexpr float kKrajTerena = 12.0f;   // past this x the tool is gone
    static constexpr float kPrviUReduX = 8.5f;    // the next zombie stands no farther after a kill
    static constexpr std::string_view kMeta = "proba";

    void update() override;
    void onCollisionEnter(eng::GameObject& other) override;
    void describe(eng::FieldVisitor& v) override;

    bool tacno = true;
    eng::GameObject* TatkoZaZombije = nullptr;
};

}  // namespace battle
