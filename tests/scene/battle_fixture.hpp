#pragma once
// Small helpers for tests of the battle scene's behaviours.

#include <map>
#include <string>
#include <vector>

#include "scene/battle_player.hpp"

namespace battle_test {

// Reads a behaviour's fields by the names the driver shows them under.
class Fields final : public eng::FieldVisitor {
public:
    explicit Fields(eng::Behaviour& b) { b.describe(*this); }
    using eng::FieldVisitor::field;
    void field(std::string_view n, int& v) override { ints[std::string(n)] = v; }
    void field(std::string_view n, float& v) override { floats[std::string(n)] = v; }
    void field(std::string_view n, bool& v) override { bools[std::string(n)] = v; }
    void field(std::string_view n, std::string& v) override { texts[std::string(n)] = v; }
    void field(std::string_view n, eng::GameObject*& v) override { objects[std::string(n)] = v; }
    void field(std::string_view n, std::vector<eng::GameObject*>& v) override { lists[std::string(n)] = v; }
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, bool> bools;
    std::map<std::string, std::string> texts;
    std::map<std::string, eng::GameObject*> objects;
    std::map<std::string, std::vector<eng::GameObject*>> lists;
};

// Stands in for the victory screen's receiver: remembers the messages sent to
// its object.
class Heard : public eng::BehaviourOf<Heard> {
public:
    static constexpr std::string_view kClassName = "Heard";
    bool receive(std::string_view name, const eng::MessageArg&) override {
        names.emplace_back(name);
        return true;
    }
    std::vector<std::string> names;
};

// Runs frames until the quiz opens its answer gate again (at most `limit` frames).
inline bool untilGateOpens(SceneRun& run, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (quizOf(run).dozvola) return true;
        run.frame();
    }
    return quizOf(run).dozvola;
}

inline eng::GameObject* wrongButton(SceneRun& run) {
    quiz::Generate& g = quizOf(run);
    for (eng::GameObject* b : {g.rez1dugme, g.rez2dugme, g.rez3dugme})
        if (b != rightButton(run)) return b;
    return nullptr;
}

inline eng::AudioSource& audioOf(SceneRun& run, std::string_view name) { return *run.any(name)->audio(); }

}  // namespace battle_test
