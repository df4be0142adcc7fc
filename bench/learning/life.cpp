#include "life.hpp"

#include "state/keys.hpp"

namespace bench {

Fact canonical(int op, int x, int y) {
    state::AnswerRecord r;
    r.op = op;
    r.x = x;
    r.y = y;
    return learning::factOf(r);
}

state::AnswerRecord Life::answer(const Fact& f, const Answer& a, AfterMiss shown, state::AnswerMode mode, int level) {
    learner->give(f, a, shown);
    wallMs += static_cast<std::int64_t>(a.seconds * 1000);
    state::AnswerRecord r;
    r.atMs = wallMs;
    r.utcOffsetMinutes = utcOffsetMinutes;
    r.op = f.op;
    r.x = f.x;
    r.y = f.y;
    r.right = a.right;
    r.timeMs = static_cast<int>(a.seconds * 1000 + 0.5);
    r.level = level;
    r.difficulty = prefs.getInt(state::keys::tezina);
    r.mode = mode;
    history.push_back(r);
    ++timesAsked[learning::factOf(r)];
    return r;
}

void Life::wait(double seconds) {
    learner->passInSession(seconds);
    wallMs += static_cast<std::int64_t>(seconds * 1000);
}

}  // namespace bench
