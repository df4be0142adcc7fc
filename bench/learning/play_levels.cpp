// The level is played with the game's own set-up and question generator
// (quiz::configureLevel, quiz::nivo25Plus, quiz::generisi). The zombies are
// modelled as the battle moves them: the row starts at the scene's place,
// walks at the difficulty's speed to the attack range before the hero, and
// 1.5 s after a zombie starts its attack the level is lost; a right answer's
// tool lands 0.8 s later (the bow and the flight) and costs its zombie 4
// health (4, 8 or 12 by kind), a kill pulls the row so the next zombie stands
// at 8.5 at most, a surviving zombie is knocked back 0.25. A wrong answer
// brings the next question 2 s later, a right one 0.5 s later; 5 s go on each
// level's end.

#include "play_levels.hpp"

#include <algorithm>

#include "battle/placements.hpp"
#include "battle/kolizija.hpp"
#include "battle/spawn_table.hpp"
#include "battle/umnikprati.hpp"
#include "quiz/equation.hpp"
#include "quiz/level_table.hpp"
#include "state/keys.hpp"

namespace bench {
namespace {

namespace L = scenes::battle::placements;

struct Zombie {
    float x;
    int health;
    double attackSince = -1;
};

struct LevelEnd {
    double seconds;
    bool won;
    bool cut;  // the day's time ran out first
};

quiz::Enabled enabledIn(const eng::Prefs& p) {
    return quiz::Enabled::fromStored(p.getInt(state::keys::oduzimanje), p.getInt(state::keys::mnozenje),
                                     p.getInt(state::keys::deljenje));
}

LevelEnd playLevel(Life& life, int nivo, double timeLeft, eng::Random& rng) {
    const int difficulty = std::clamp(life.prefs.getInt(state::keys::tezina), 1, 3);
    const quiz::Enabled on = enabledIn(life.prefs);
    const quiz::LevelSetup setup = quiz::configureLevel(nivo, on);
    const battle::SpawnCounts counts = battle::spawnCounts(nivo);
    std::vector<Zombie> row;
    const int healths[3] = {4, 8, 12};
    const int perKind[3] = {counts.ordinary, counts.twoHit, counts.threeHit};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < perKind[k]; ++i)
            row.push_back({L::kPozicija + L::kRazlikaPozicija * static_cast<float>(row.size()), healths[k]});
    const float stop = L::kGee169 + L::kDomet;
    const float speed = battle::kBrzinaPoTezini[difficulty - 1];
    constexpr double kStep = 0.02, kHitDelay = 0.8;

    double t = 0;
    std::vector<double> hits;                     // times at which thrown tools land
    auto advanceTo = [&](double until) -> bool {  // false: the level is lost
        while (t < until) {
            t = std::min(until, t + kStep);
            for (auto it = hits.begin(); it != hits.end();) {
                if (*it > t) {
                    ++it;
                    continue;
                }
                it = hits.erase(it);
                auto z = std::find_if(row.begin(), row.end(), [](const Zombie& zz) { return zz.health > 0; });
                if (z == row.end()) continue;
                z->health -= 4;
                if (z->health > 0) {
                    z->x += 0.25f;
                    continue;
                }
                auto next = std::find_if(z + 1, row.end(), [](const Zombie& zz) { return zz.health > 0; });
                if (next != row.end() && next->x > battle::Kolizija::kPrviUReduX) {
                    const float shift = next->x - battle::Kolizija::kPrviUReduX;
                    for (auto r = next; r != row.end(); ++r) r->x -= shift;
                }
            }
            for (Zombie& z : row) {
                if (z.health <= 0) continue;
                if (z.x > stop) {
                    z.x = std::max(stop, z.x - speed * static_cast<float>(kStep));
                } else {
                    if (z.attackSince < 0) z.attackSince = t;
                    if (t - z.attackSince > 1.5) return false;
                }
            }
        }
        return true;
    };

    int right = 0, asked = -1;
    double childAt = 0;  // the level's time the child's clock has reached
    auto catchUp = [&] {
        life.wait(t - childAt);
        childAt = t;
    };
    auto end = [&](bool won, bool cut) {
        catchUp();
        return LevelEnd{t, won, cut};
    };
    quiz::OpRange range = setup.range;
    while (true) {
        if (nivo >= quiz::kPrviSlobodniNivo) range = quiz::nivo25Plus(nivo, on, rng);
        const quiz::Question q = quiz::generisi(range.donja, range.gornja, range.op, asked, rng);
        ++asked;
        catchUp();
        const Fact f = canonical(q.op, q.x, q.y);
        // The child works on the question while the zombies walk; a level
        // lost before the tap leaves no answer.
        const Answer a = life.learner->decide(f);
        if (t + a.seconds > timeLeft) {
            advanceTo(timeLeft);
            return end(false, true);
        }
        if (!advanceTo(t + a.seconds)) return end(false, false);
        life.answer(f, a, AfterMiss::Verdict, state::AnswerMode::Level, nivo);
        childAt = t;
        if (a.right) {
            hits.push_back(t + kHitDelay);
            if (++right == setup.potrebnotacnih) {
                advanceTo(t + kHitDelay);
                return end(true, false);
            }
        }
        if (!advanceTo(t + (a.right ? 0.5 : 2.0))) return end(false, false);
    }
}

}  // namespace

LevelsPlayed playLevels(Life& life, double seconds, eng::Random& rng) {
    LevelsPlayed out;
    const int difficulty = std::clamp(life.prefs.getInt(state::keys::tezina), 1, 3);
    const std::string current = state::keys::nivoKey(difficulty), unlocked = state::keys::omogucenKey(difficulty);
    double left = seconds;
    while (left > 0) {
        const int nivo = std::clamp(life.prefs.getInt(current, 1), 1, quiz::kPoslednjiNivo);
        const LevelEnd end = playLevel(life, nivo, left, rng);
        if (end.cut) break;
        ++out.played;
        if (end.won) {
            const int next = std::min(nivo + 1, quiz::kPoslednjiNivo);
            life.prefs.setInt(current, next);
            life.prefs.setInt(unlocked, std::max(life.prefs.getInt(unlocked, 1), next));
        } else {
            ++out.lost;
        }
        left -= end.seconds + 5;
        life.wait(5);
    }
    return out;
}

}  // namespace bench
