// Learning benchmark: how many facts a simulated child holds fluently after
// 7, 14 and 30 days of 5 minutes a day, once playing the levels at
// its difficulty and once playing practice sessions (game/practice). Not a
// test: it prints its figures, and a table of how they move when the model's
// parameters move. Run: build/bench/bench_learning [--seeds N] [--difficulty D]
//
// The simulated child
// -------------------
// Memory of each fact follows the activation model of declarative memory of
// ACT-R as extended for spacing by Pavlik and Anderson (2005, "Practice and
// forgetting effects on vocabulary memory: an activation-based model of the
// spacing effect", Cognitive Science 29): every time the child meets a fact
// it leaves a trace; the fact's activation is
//     m(t) = ln( sum_j  w_j * (t - t_j)^(-d_j) ),
// so every trace fades as a power of its age, and the decay of a trace is
// d_j = c * e^m(t_j) + a: a trace laid down while the fact is still fresh
// (massed practice) fades faster than one laid down after some forgetting
// (spaced practice). The time between two days counts h times the clock time
// (their scaling of time outside the sessions). Recall succeeds with
// probability 1 / (1 + e^((tau - m) / s)) and then takes the ACT-R latency
// F * e^(-m) on top of the child's time to read three buttons and tap one, so
// answers shorten as a fact strengthens (Anderson and Lebiere 1998, "The
// atomic components of thought"). When recall fails the child guesses among
// the three buttons, right a third of the time, after a hesitation of 2.5 to
// 5 s. A trace's weight w_j says how much an answer teaches: a retrieval 1
// (retrieval practice strengthens most: Karpicke and Roediger 2007, 2008), a
// guess confirmed right 0.6 (the board says "Tacno", so the child has seen
// the fact with its answer), a wrong answer 0.3 (the child only learns one
// number that it is not). a, c, tau, s and h are of the size Pavlik and
// Anderson fitted for adults learning word pairs; F, the tap time and the
// weights are our own choices for a child, and the sensitivity table moves
// each of them.
//
// A fact is fluent when, at the start of the next day, its recall
// probability is at least 90 % and its expected answer time under 3 s: a
// fact recalled rather than worked out, as the mastery grid counts "known".
//
// The two ways to play
// --------------------
// Levels: the real level set-up and question generator
// (quiz::configureLevel, quiz::nivo25Plus, quiz::generisi) at the chosen
// difficulty with every operation on, starting at level 1. The zombies are
// modelled as the battle moves them: the row starts at the scene's place,
// walks at the difficulty's speed to the attack range before the hero, and
// 1.5 s after a zombie starts its attack the level is lost; a right answer's
// tool lands 0.8 s later (the bow and the flight) and costs its zombie 4
// health (4, 8 or 12 by kind), a kill pulls the row so the next zombie stands
// at 8.5 at most, a surviving zombie is knocked back 0.25. A wrong answer
// brings the next question 2 s later, a right one 0.5 s later. A won level
// leads to the next, a lost one is played again; 5 s go on each level's end.
// Practice: each day the memory book is built from the whole answer history
// as the game would, and a session (game/practice/session) runs for 5
// minutes or 40 answers over the facts of the levels the level-playing child
// reached in its 30 days, so both children draw from the same ranges.
// No zombies end a practice session.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "battle/placements.hpp"
#include "battle/kolizija.hpp"
#include "battle/spawn_table.hpp"
#include "battle/umnikprati.hpp"
#include "eng/log.hpp"
#include "practice/fact_pool.hpp"
#include "practice/session.hpp"
#include "quiz/equation.hpp"
#include "quiz/level_table.hpp"

namespace {

using progress::Fact;

struct Model {
    double a = 0.177;        // decay intercept
    double c = 0.217;        // decay scale
    double tau = -0.704;     // recall threshold
    double s = 0.255;        // recall noise
    double h = 0.025;        // weight of the time between days
    double latencyF = 1.0;   // s, latency factor
    double tapS = 1.2;       // s, reading three buttons and tapping one
    double wRecalled = 1.0;  // trace weights
    double wGuessed = 0.6;
    double wWrong = 0.3;
};

constexpr double kDayS = 86400;
constexpr double kSessionS = 300;
constexpr int kDays = 30;
constexpr int kMaxPracticeAnswers = 40;

class Child {
public:
    Child(const Model& m, std::uint64_t seed) : m_(m), rng_(seed) {}

    struct Answer {
        bool right;
        bool recalled;
        double seconds;
        double activation;  // at the question
    };

    // How the child answers a fact now (drawn, not yet given).
    Answer decide(const Fact& f) {
        const double act = activation(f);
        std::uniform_real_distribution<double> u(0, 1);
        if (u(rng_) < recallProbability(act)) {
            std::lognormal_distribution<double> jitter(0, 0.15);
            return {true, true, m_.tapS + m_.latencyF * std::exp(-act) * jitter(rng_), act};
        }
        const bool right = u(rng_) < 1.0 / 3;
        return {right, false, m_.tapS + 2.5 + 2.5 * u(rng_), act};
    }
    // The answer given: its time passes and it leaves its trace.
    void give(const Fact& f, const Answer& a) {
        passInSession(a.seconds);
        const double weight = a.recalled ? m_.wRecalled : a.right ? m_.wGuessed : m_.wWrong;
        const double decay = std::isfinite(a.activation) ? m_.c * std::exp(a.activation) + m_.a : m_.a;
        traces_[f].push_back({now_, decay, weight});
    }

    void passInSession(double seconds) { now_ += seconds; }
    void passBetweenDays(double seconds) { now_ += m_.h * seconds; }

    bool fluent(const Fact& f) const {
        const double act = activation(f);
        return recallProbability(act) >= 0.9 && m_.tapS + m_.latencyF * std::exp(-act) < 3.0;
    }
    double recallNow(const Fact& f) const { return recallProbability(activation(f)); }
    int fluentCount() const {
        int n = 0;
        for (const auto& [f, t] : traces_) n += fluent(f) ? 1 : 0;
        return n;
    }
    const Model& model() const { return m_; }

private:
    struct Trace {
        double at, decay, weight;
    };
    double activation(const Fact& f) const {
        const auto it = traces_.find(f);
        if (it == traces_.end()) return -HUGE_VAL;
        double sum = 0;
        for (const Trace& t : it->second) sum += t.weight * std::pow(std::max(1.0, now_ - t.at), -t.decay);
        return std::log(sum);
    }
    double recallProbability(double act) const {
        if (!std::isfinite(act)) return 0;
        return 1.0 / (1.0 + std::exp((m_.tau - act) / m_.s));
    }

    Model m_;
    std::mt19937_64 rng_;
    std::map<Fact, std::vector<Trace>> traces_;
    double now_ = 0;
};

struct Run {
    int fluentAfter[3] = {0, 0, 0};  // days 7, 14, 30
    int answers = 0;
    int factsMet = 0;
    int levelsPlayed = 0, levelsLost = 0, highestLevel = 1;
    int answersTo80 = -1;  // -1: not within 30 days
    int answersTo20 = -1;  // until 20 facts are fluent
    int practisedFluent = 0;
};

void noteDay(Run& run, const Child& child, int day, const std::vector<Fact>& pool, int answersSoFar) {
    const int fluent = child.fluentCount();
    if (day == 7) run.fluentAfter[0] = fluent;
    if (day == 14) run.fluentAfter[1] = fluent;
    if (day == 30) run.fluentAfter[2] = fluent;
    if (run.answersTo20 < 0 && fluent >= 20) run.answersTo20 = answersSoFar;
    if (run.answersTo80 < 0 && !pool.empty()) {
        int inPool = 0;
        for (const Fact& f : pool) inPool += child.fluent(f) ? 1 : 0;
        if (inPool * 5 >= static_cast<int>(pool.size()) * 4) run.answersTo80 = answersSoFar;
    }
}

// ---- The levels -------------------------------------------------

namespace L = scenes::battle::placements;

struct Zombie {
    float x;
    int health;
    double attackSince = -1;
};

// One level, until it is won, lost or the day's time is up. Returns the
// seconds it took and whether it was won.
struct LevelEnd {
    double seconds;
    bool won;
    bool cut;  // the day's time ran out first
};

LevelEnd playLevel(Child& child, int nivo, int difficulty, double timeLeft, eng::Random& rng, std::set<Fact>& met,
                   int& answers) {
    const quiz::Enabled on{true, true, true};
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
    auto end = [&](bool won, bool cut) {
        child.passInSession(t - childAt);
        return LevelEnd{t, won, cut};
    };
    quiz::OpRange range = setup.range;
    while (true) {
        if (nivo >= quiz::kPrviSlobodniNivo) range = quiz::nivo25Plus(nivo, on, rng);
        const quiz::Question q = quiz::generisi(range.donja, range.gornja, range.op, asked, rng);
        ++asked;
        Fact f{q.op, q.x, q.y};
        if ((f.op == quiz::kSabiranje || f.op == quiz::kMnozenje) && f.y < f.x) std::swap(f.x, f.y);
        // The child works on the question while the zombies walk; a level
        // lost before the tap leaves no answer.
        const Child::Answer a = child.decide(f);
        if (t + a.seconds > timeLeft) {
            advanceTo(timeLeft);
            return end(false, true);
        }
        if (!advanceTo(t + a.seconds)) return end(false, false);
        child.give(f, a);
        childAt = t;
        met.insert(f);
        ++answers;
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

Run playLevels(const Model& model, int difficulty, std::uint64_t seed, std::vector<Fact>* poolOut) {
    Child child(model, seed);
    eng::Random rng(seed * 7919 + 1);
    Run run;
    std::set<Fact> met;
    int nivo = 1;
    // The pool is known only at the end: each day's child is kept to count then.
    std::vector<Child> childAtDay;
    std::vector<int> answersAtDay;
    for (int day = 1; day <= kDays; ++day) {
        double left = kSessionS;
        while (left > 0) {
            const LevelEnd end = playLevel(child, nivo, difficulty, left, rng, met, run.answers);
            if (end.cut) break;
            ++run.levelsPlayed;
            if (end.won) {
                nivo = std::min(nivo + 1, quiz::kPoslednjiNivo);
            } else {
                ++run.levelsLost;
            }
            run.highestLevel = std::max(run.highestLevel, nivo);
            left -= end.seconds + 5;
            child.passInSession(5);
        }
        child.passBetweenDays(kDayS - kSessionS);
        childAtDay.push_back(child);
        answersAtDay.push_back(run.answers);
    }
    const std::vector<Fact> pool = practice::factsOfLevels(run.highestLevel, {true, true, true});
    for (int day = 1; day <= kDays; ++day) {
        const auto i = static_cast<std::size_t>(day - 1);
        noteDay(run, childAtDay[i], day, pool, answersAtDay[i]);
    }
    run.factsMet = static_cast<int>(met.size());
    if (poolOut) *poolOut = pool;
    return run;
}

// ---- Practice ------------------------------------------------------------

Run playPractice(const Model& model, const std::vector<Fact>& pool, std::uint64_t seed) {
    Child child(model, seed);
    eng::Random rng(seed * 104729 + 3);
    Run run;
    std::vector<state::AnswerRecord> history;
    std::set<Fact> practised;
    const std::int64_t firstDay = 20'000LL * 86'400'000;  // local midnight of day 1
    const int offset = 60;
    for (int day = 1; day <= kDays; ++day) {
        std::int64_t at = firstDay + (day - 1) * 86'400'000LL + 17 * 3'600'000LL - offset * 60'000LL;
        const practice::Clock start{at, offset};
        practice::Session session(pool, practice::MemoryBook::fromHistory(history, start), start);
        double used = 0;
        for (int n = 0; n < kMaxPracticeAnswers && used < kSessionS; ++n) {
            const std::optional<Fact> f = session.next();
            if (!f) break;
            const Child::Answer a = child.decide(*f);
            child.give(*f, a);
            const double pause = a.right ? 0.5 : 2.0;
            used += a.seconds + pause;
            at += static_cast<std::int64_t>(a.seconds * 1000);
            state::AnswerRecord r;
            r.atMs = at;
            r.utcOffsetMinutes = offset;
            r.op = f->op;
            r.x = f->x;
            r.y = f->y;
            r.right = a.right;
            r.timeMs = static_cast<int>(a.seconds * 1000 + 0.5);
            history.push_back(r);
            session.answered(a.right, r.timeMs, {at, offset}, rng);
            at += static_cast<std::int64_t>(pause * 1000);
            child.passInSession(pause);
            practised.insert(*f);
            ++run.answers;
        }
        child.passBetweenDays(kDayS - used);
        noteDay(run, child, day, pool, run.answers);
    }
    run.factsMet = static_cast<int>(practised.size());
    for (const Fact& f : practised) run.practisedFluent += child.fluent(f) ? 1 : 0;
    return run;
}

// ---- Report --------------------------------------------------------------

struct Pair {
    Run levels, practice;
    std::size_t pool = 0;
};

Pair playBoth(const Model& m, int difficulty, std::uint64_t seed) {
    Pair p;
    std::vector<Fact> pool;
    p.levels = playLevels(m, difficulty, seed, &pool);
    p.practice = playPractice(m, pool, seed + 1000);
    p.pool = pool.size();
    return p;
}

struct Mean {
    double levels30 = 0, practice7 = 0, practice14 = 0, practice30 = 0, levels7 = 0, levels14 = 0;
    double practisedShare = 0, practised = 0, pool = 0, levelsLostShare = 0, answersLevels = 0, answersPractice = 0;
    double levelsMet = 0, highest = 0;
    std::vector<int> to80, to20, levelsTo20;
};

Mean average(const Model& m, int difficulty, int seeds) {
    Mean out;
    for (int s = 1; s <= seeds; ++s) {
        const Pair p = playBoth(m, difficulty, static_cast<std::uint64_t>(s));
        out.levels7 += p.levels.fluentAfter[0];
        out.levels14 += p.levels.fluentAfter[1];
        out.levels30 += p.levels.fluentAfter[2];
        out.practice7 += p.practice.fluentAfter[0];
        out.practice14 += p.practice.fluentAfter[1];
        out.practice30 += p.practice.fluentAfter[2];
        out.practised += p.practice.factsMet;
        out.practisedShare += p.practice.factsMet ? double(p.practice.practisedFluent) / p.practice.factsMet : 0;
        out.pool += static_cast<double>(p.pool);
        out.levelsLostShare += p.levels.levelsPlayed ? double(p.levels.levelsLost) / p.levels.levelsPlayed : 0;
        out.answersLevels += p.levels.answers;
        out.answersPractice += p.practice.answers;
        out.levelsMet += p.levels.factsMet;
        out.highest += p.levels.highestLevel;
        out.to80.push_back(p.practice.answersTo80);
        out.to20.push_back(p.practice.answersTo20);
        out.levelsTo20.push_back(p.levels.answersTo20);
    }
    for (double* v : {&out.levels7, &out.levels14, &out.levels30, &out.practice7, &out.practice14, &out.practice30,
                      &out.practised, &out.practisedShare, &out.pool, &out.levelsLostShare, &out.answersLevels,
                      &out.answersPractice, &out.levelsMet, &out.highest})
        *v /= seeds;
    return out;
}

// The median of the children who got there (and how many did).
std::string reachedText(const std::vector<int>& v) {
    std::vector<int> reached;
    for (int x : v)
        if (x >= 0) reached.push_back(x);
    if (reached.empty()) return "-";
    std::sort(reached.begin(), reached.end());
    std::string s = std::to_string(reached[reached.size() / 2]);
    if (reached.size() < v.size()) s += " (" + std::to_string(reached.size()) + "/" + std::to_string(v.size()) + ")";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 10, difficulty = 2;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seeds")) seeds = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--difficulty")) difficulty = std::clamp(std::atoi(argv[i + 1]), 1, 3);
    }
    eng::setLogToStderr(false);
    const Model base;
    const Pair one = playBoth(base, difficulty, 1);
    std::printf(
        "Learning benchmark: 30 days of 5 minutes, difficulty %d, every "
        "operation on\n\n",
        difficulty);
    std::printf("One child (seed 1):\n");
    std::printf(
        "  levels:          %d answers, %d facts met, %d levels played, "
        "%d lost, highest level %d\n",
        one.levels.answers, one.levels.factsMet, one.levels.levelsPlayed, one.levels.levelsLost,
        one.levels.highestLevel);
    std::printf(
        "  practice:        %d answers, %d facts practised of the %zu "
        "facts of levels 1..%d\n",
        one.practice.answers, one.practice.factsMet, one.pool, one.levels.highestLevel);
    std::printf("  fluent after     day 7  day 14  day 30\n");
    std::printf("    levels         %5d  %6d  %6d\n", one.levels.fluentAfter[0], one.levels.fluentAfter[1],
                one.levels.fluentAfter[2]);
    std::printf("    practice       %5d  %6d  %6d\n", one.practice.fluentAfter[0], one.practice.fluentAfter[1],
                one.practice.fluentAfter[2]);
    std::printf("  practised facts fluent on day 30: %d of %d\n", one.practice.practisedFluent, one.practice.factsMet);
    std::printf(
        "  answers until 80 %% of the child's facts are fluent: practice "
        "%s, levels %s\n\n",
        one.practice.answersTo80 >= 0 ? std::to_string(one.practice.answersTo80).c_str() : "not in 30 days",
        one.levels.answersTo80 >= 0 ? std::to_string(one.levels.answersTo80).c_str() : "not in 30 days");

    struct Variant {
        const char* name;
        Model m;
        int difficulty;
    };
    std::vector<Variant> variants;
    auto with = [&](const char* name, auto change, int d = 0) {
        Model m = base;
        change(m);
        variants.push_back({name, m, d ? d : difficulty});
    };
    with("the model as above", [](Model&) {});
    with(
        "difficulty 1", [](Model&) {}, 1);
    with(
        "difficulty 3", [](Model&) {}, 3);
    with("decay intercept a 0.12", [](Model& m) { m.a = 0.12; });
    with("decay intercept a 0.25", [](Model& m) { m.a = 0.25; });
    with("decay scale c 0.15", [](Model& m) { m.c = 0.15; });
    with("decay scale c 0.30", [](Model& m) { m.c = 0.30; });
    with("days' time h 0.01", [](Model& m) { m.h = 0.01; });
    with("days' time h 0.05", [](Model& m) { m.h = 0.05; });
    with("threshold tau -0.5", [](Model& m) { m.tau = -0.5; });
    with("threshold tau -0.9", [](Model& m) { m.tau = -0.9; });
    with("latency F 1.5 s", [](Model& m) { m.latencyF = 1.5; });
    with("latency F 3.0 s", [](Model& m) { m.latencyF = 3.0; });
    with("tap time 0.9 s", [](Model& m) { m.tapS = 0.9; });
    with("tap time 1.6 s", [](Model& m) { m.tapS = 1.6; });
    with("guess/wrong weights 0.3/0.1", [](Model& m) {
        m.wGuessed = 0.3;
        m.wWrong = 0.1;
    });
    with("guess/wrong weights 1/0.6", [](Model& m) {
        m.wGuessed = 1.0;
        m.wWrong = 0.6;
    });

    std::vector<int> all80;
    std::printf("Mean of %d children per row (fluent facts; levels/practice):\n", seeds);
    std::printf("%-28s %6s %7s %7s %6s %6s %6s %6s %10s %7s %5s %11s %11s\n", "model", "lvl d7", "lvl d14", "lvl d30",
                "pr d7", "pr d14", "pr d30", "x", "practised", "fluent", "lost", "to 20 lvl", "to 20 pr");
    for (const Variant& v : variants) {
        const Mean r = average(v.m, v.difficulty, seeds);
        const double ratio = r.levels30 > 0 ? r.practice30 / r.levels30 : INFINITY;
        std::printf(
            "%-28s %6.1f %7.1f %7.1f %6.1f %6.1f %6.1f %6.1f %4.0f/%-5.0f "
            "%6.1f%% %4.0f%% %11s %11s\n",
            v.name, r.levels7, r.levels14, r.levels30, r.practice7, r.practice14, r.practice30, ratio, r.practised,
            r.pool, 100 * r.practisedShare, 100 * r.levelsLostShare, reachedText(r.levelsTo20).c_str(),
            reachedText(r.to20).c_str());
        all80.insert(all80.end(), r.to80.begin(), r.to80.end());
    }
    std::printf(
        "\nx: practice's fluent facts on day 30 over the levels'; "
        "practised: facts practised / facts of the\n"
        "levels reached; fluent: practised facts fluent on day 30; lost: "
        "levels lost of levels played;\n"
        "to 20: answers until 20 facts are fluent (median of the "
        "children who got there, how many of\n"
        "them), levels and practice. 80 %% of the facts of the levels "
        "reached were fluent for %s.\n",
        reachedText(all80) == "-" ? "no child in any row" : ("some children: " + reachedText(all80)).c_str());
    return 0;
}
