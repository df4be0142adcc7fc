#include "play_practice.hpp"

#include <algorithm>

#include "battle/placements.hpp"
#include "practice/practice_run.hpp"
#include "quiz/generate.hpp"

namespace bench {
namespace {
// A miss in practice shows the question with its right answer.
constexpr AfterMiss kAfterMiss = AfterMiss::RightAnswer;
}  // namespace

SessionPlayed practise(Life& life, const practice::SessionRules& rules, eng::Random& rng, double leaveAfter) {
    // The battle's waits: after a right answer the next question comes with
    // the board's slide down; after a wrong one the right answer stays on the
    // board first, then the board slides up and the next one down. The
    // session may end at each of those steps.
    const double slide = scenes::battle::placements::kTablaKlip;
    const double rightAnswerShown = quiz::Generate::kRightAnswerShown;
    SessionPlayed out;
    practice::PracticeRun run(practice::setupFor(life.prefs), life.history, {life.wallMs, life.utcOffsetMinutes},
                              rules);
    double& t = out.seconds;
    auto wait = [&](double s) {
        life.wait(s);
        t += s;
    };
    while (true) {
        const std::optional<quiz::Question> q = run.nextQuestion(rng);
        if (!q) break;
        const Fact f = canonical(q->op, q->x, q->y);
        const Answer a = life.learner->decide(f);
        if (t + a.seconds > leaveAfter) {
            wait(std::max(0.0, leaveAfter - t));
            break;
        }
        const state::AnswerRecord r = life.answer(f, a, kAfterMiss, run.answerMode(), 0);
        t += a.seconds;
        run.answered(r, rng);
        ++out.answers;
        out.placementAnswers += r.mode == state::AnswerMode::Placement ? 1 : 0;
        ++out.asked[f];
        if (!a.right) {
            wait(rightAnswerShown);
            if (run.over(t)) break;
            wait(slide);
        }
        if (run.over(t)) break;
        wait(slide);
    }
    return out;
}

}  // namespace bench
