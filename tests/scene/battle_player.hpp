#pragma once
// Plays the battle scene the way a person would: waits for a question to be
// on the board, works the equation out, waits, and taps the button that shows
// the answer. Records how close the zombies came to ending the level.

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "battle/skripta_za_zombije.hpp"
#include "battle/umnikprati.hpp"
#include "quiz/generate.hpp"
#include "support/scene_fixture.hpp"

namespace battle_test {

using testing_support::SceneRun;

inline quiz::Generate& quizOf(SceneRun& run) { return *run.any("Generate")->getBehaviour<quiz::Generate>(); }

inline void storeLevel(eng::Prefs& p, int tezina, int nivo, bool S = true, bool M = true, bool D = true) {
    p.setInt("tezina", tezina);
    p.setInt("nivo" + std::to_string(tezina), nivo);
    p.setInt("oduzimanje", S ? 1 : 0);
    p.setInt("mnozenje", M ? 1 : 0);
    p.setInt("deljenje", D ? 1 : 0);
}

// The answer of the equation on the board ("7 + 5", "21 ÷ 3"), worked out.
inline std::optional<int> solve(const std::string& equation) {
    std::istringstream in(equation);
    int a = 0, b = 0;
    std::string op;
    if (!(in >> a >> op >> b)) return std::nullopt;
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "x") return a * b;
    if (op == "\xC3\xB7" && b != 0 && a % b == 0) return a / b;
    return std::nullopt;
}

inline std::string textOf(const eng::GameObject* o) { return o && o->text() ? o->text()->text : std::string(); }

// The answer button that shows the right result, or null.
inline eng::GameObject* rightButton(SceneRun& run) {
    quiz::Generate& g = quizOf(run);
    const std::optional<int> r = solve(textOf(g.jednacina));
    if (!r) return nullptr;
    for (eng::GameObject* b : {g.rez1dugme, g.rez2dugme, g.rez3dugme})
        if (textOf(b->child(0)) == std::to_string(*r)) return b;
    return nullptr;
}

// Seconds of play left before the level would be lost if no further hit
// landed: the nearest zombie's walk to its attack plus the attack's 1.5 s.
inline double secondsToSpare() {
    double spare = std::numeric_limits<double>::infinity();
    for (eng::GameObject* z : battle::SkriptaZaZombije::zombiji) {
        auto* u = z ? z->getBehaviour<battle::umnikprati>() : nullptr;
        if (!u || !u->ziv) continue;
        const double walk = std::max(0.0f, u->razdaljina - u->range) / u->BrzinaKretanja;
        spare = std::min(spare, u->inflicting ? 0.0 : walk + battle::umnikprati::kVremeNapada);
    }
    return spare;
}

struct Outcome {
    bool won = false;
    bool lost = false;
    int answers = 0;
    bool rowOrder = true;  // the fallen zombies were always the first ones of the row
    double closest = std::numeric_limits<double>::infinity();  // least secondsToSpare seen
    double seconds = 0;                                        // game time played
};

// Answers every question right, `wait` seconds after it appeared (the tap is
// released then), until the victory or the defeat screen shows.
inline Outcome play(SceneRun& run, double wait, double limit = 400) {
    Outcome out;
    const eng::GameObject* won = run.any("HolderYouWon");
    const eng::GameObject* lost = run.any("YouLost");
    auto watch = [&] {
        out.closest = std::min(out.closest, secondsToSpare());
        bool seenAlive = false;
        for (eng::GameObject* z : battle::SkriptaZaZombije::zombiji) {
            const bool alive = z->getBehaviour<battle::umnikprati>()->ziv;
            if (!alive && seenAlive) out.rowOrder = false;
            seenAlive = seenAlive || alive;
        }
        out.won = won->activeSelf();
        out.lost = lost->activeSelf();
        return out.won || out.lost;
    };
    constexpr double dt = 1.0 / 60.0;
    while (run.engine.time().time < limit) {
        if (watch()) break;
        quiz::Generate& g = quizOf(run);
        if (!g.dozvola || !g.HolderZaTablu->activeSelf()) {
            run.frame();
            continue;
        }
        eng::GameObject* b = rightButton(run);
        if (!b) break;
        const double shown = g.vreme;
        // Press one frame before the release that ends the wait.
        while (run.engine.time().time + 2 * dt < shown + wait + 1e-9) {
            run.frame();
            if (watch()) break;
        }
        if (out.won || out.lost) break;
        run.tap(*b);
        ++out.answers;
    }
    out.seconds = run.engine.time().time;
    return out;
}

}  // namespace battle_test
