#pragma once
// The spawner of the zombie row: before the battle's first frame it copies the
// level's zombies from their templates into a row to the right of the hero and
// records them, in row order, in the shared zombie array.

#include <string_view>
#include <vector>

#include "eng/object.hpp"

namespace battle {

class SkriptaZaZombije : public eng::BehaviourOf<SkriptaZaZombije> {
public:
    static constexpr std::string_view kClassName = "SkriptaZaZombije";
    static constexpr int kPodrazumevaniNivo = 1;

    SkriptaZaZombije() = default;
    SkriptaZaZombije(const SkriptaZaZombije& o);
    ~SkriptaZaZombije() override;

    void start() override;
    void describe(eng::FieldVisitor& v) override;

    // Spawns one zombie of kind 1..7 at x = promenljiva as element
    // `rednibroj` of the shared array. Any other kind does nothing.
    void InstancirajZombija(int tipzombija, float promenljiva, int rednibroj);

    // Practice: a new row of the level's zombies where the first one came
    // in, once the row before it is beaten (its fallen stay where they fell).
    void NoviTalas();
    // Practice: the living zombies that reached the hero are thrown back by
    // `dx` and walk in again; the child keeps playing.
    static void odbaciZive(float dx);

    // Kinds: 1..3 ordinary, 4..5 three-hit, 6..7 two-hit.
    eng::GameObject* Zombie1 = nullptr;
    eng::GameObject* Zombie2 = nullptr;
    eng::GameObject* Zombie3 = nullptr;
    eng::GameObject* ZombieA = nullptr;
    eng::GameObject* ZombieB = nullptr;
    eng::GameObject* ZombieC = nullptr;
    eng::GameObject* ZombieD = nullptr;
    eng::GameObject* TatkoNaZombiji = nullptr;
    float pozicija = 0;
    float razlikapozicija = 0;

    // The battle's zombies in row order, shared by the whole class: hits take
    // the first living one, the victory waits on the last. Replaced by every
    // spawner start; emptied when the spawner that filled it goes away, so no
    // stale object is ever read from it.
    static std::vector<eng::GameObject*> zombiji;

private:
    void spawnRow(int nivo);
    int nivo_ = kPodrazumevaniNivo;
    eng::GameObject* templateFor(int tipzombija) const;
    bool ownsRow_ = false;
};

}  // namespace battle
