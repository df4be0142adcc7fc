#pragma once
// One zombie: walks towards the hero at the difficulty's speed, attacks once
// in range and, 1.5 s after its attack began, tells the defeat relay. Each hit
// costs it 4 health; at exactly 0 it falls and leaves the row. With the calm
// pace the quiz tells it while the board waits for an answer: it then stands
// where it is, and an attack it began waits too.

#include <string_view>

#include "eng/object.hpp"

namespace battle {

// Walking speed in world units per second, by difficulty 1..3.
inline constexpr float kBrzinaPoTezini[3] = {0.45f, 0.59f, 0.75f};

class umnikprati : public eng::BehaviourOf<umnikprati> {
public:
    static constexpr std::string_view kClassName = "umnikprati";
    static constexpr int kSteta = 4;                 // health lost per hit
    static constexpr double kVremeNapada = 1.5;      // seconds of attack before the level is lost
    static constexpr float kOdbacivanje = 0.25f;     // knock-back of a survivor
    static constexpr int kSlojKretanja = 4;          // animation layer of walk and attack
    // Where the hit effect appears, relative to the zombie's x, and its fixed height and depth.
    static constexpr float kEfekatSmrtX = 0.5f;
    static constexpr float kEfekatPogodakX = -0.4615f;
    static constexpr float kEfekatY = -1.57f;
    static constexpr float kEfekatZ = -5.800826f;
    // A corpse goes back in depth by this much plus a step per zombie still in the group.
    static constexpr float kLesDubina = 18.0f;
    static constexpr float kLesKorak = 0.8f;

    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void Damage();
    // Restarts the attack timer; nothing in the game calls it.
    void Inflict();

    float walkspeed = 3;
    float attackspeed = 2;
    float range = -7;
    eng::GameObject* target = nullptr;
    float razdaljina = 1000;
    float BrzinaKretanja = 0.45f;
    bool dozvola = true;
    int health = 0;
    bool ziv = true;
    eng::GameObject* partikli = nullptr;
    eng::GameObject* udarac = nullptr;
    bool inflicting = false;
    float sekunde = 0;
    bool jedanprolaz = false;
    bool tablaCeka = false;  // the calm pace: the board waits for an answer

private:
    eng::Animation* model() const;
    void spawnEffect(float dx);
    void stoj();
};

}  // namespace battle
