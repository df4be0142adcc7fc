#pragma once
// Small behaviours of the battle's scene content.

#include <string_view>

#include "eng/engine.hpp"

namespace scenes::battle {

// On a flying tool: starts its weapon sound each time its flight clip starts
// (also when a second throw restarts the clip in mid-flight). The battle
// audio only sets the sound's volume; the throw itself needs no sound logic.
class FlightSound : public eng::BehaviourOf<FlightSound> {
public:
    static constexpr std::string_view kClassName = "FlightSound";

    void update() override;
    void onDisable() override { wasFlying_ = false; }
    void describe(eng::FieldVisitor& v) override;

    eng::GameObject* zvuk = nullptr;  // carries the weapon sound
    std::string let;                  // the flight clip

private:
    bool wasFlying_ = false;
    float lastTime_ = 0;
};

// On a short-lived effect: removes its object once its default clip is over,
// so that hit effects do not pile up.
class ExpiringEffect : public eng::BehaviourOf<ExpiringEffect> {
public:
    static constexpr std::string_view kClassName = "ExpiringEffect";

    void start() override;
};

}  // namespace scenes::battle
