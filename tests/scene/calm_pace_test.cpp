// The calm pace ("polako" 1): while a question on the board waits for its
// answer the zombies stand where they are, attack included; they walk while
// the board changes to the next question, so a level still ends. The answer's
// time is recorded and scored as without it. Without it ("polako" 0, or no
// key) the zombies walk all the time.

#include <gtest/gtest.h>

#include "scene/battle_fixture.hpp"
#include "state/answers.hpp"

namespace battle_test {
namespace {

float firstZombieX() { return battle::SkriptaZaZombije::zombiji.at(0)->position().x; }

struct Played {
    float walkedWhileWaiting = 0;  // by the first zombie, in world units
    float walkedWhileChanging = 0;
    int timeMs = 0;
    int skor = 0;
};

// Waits `wait` seconds on the level's first question, answers it right, and
// lets the board change to the next one.
Played answerFirstQuestionAfter(int polako, double wait) {
    SceneRun run(5);
    storeLevel(run.prefs, 1, 1);
    if (polako >= 0) run.prefs.setInt("polako", polako);
    run.load(1);
    EXPECT_TRUE(untilGateOpens(run));
    Played p;
    const float shown = firstZombieX();
    run.seconds(wait);
    p.walkedWhileWaiting = shown - firstZombieX();
    const float tapped = firstZombieX();
    run.tap(*rightButton(run));
    EXPECT_TRUE(untilGateOpens(run));
    p.walkedWhileChanging = tapped - firstZombieX();
    const std::vector<state::AnswerRecord> answers = state::answersIn(run.engine.history());
    EXPECT_EQ(answers.size(), 1u);
    if (!answers.empty()) p.timeMs = answers[0].timeMs;
    p.skor = quizOf(run).skor;
    return p;
}

TEST(CalmPace, ZombiesWaitWithTheBoardAndWalkWhileItChanges) {
    constexpr double kWait = 4.0;
    const Played usual = answerFirstQuestionAfter(-1, kWait);
    struct Case {
        int polako;
        bool zombiesWait;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE("polako " + std::to_string(c.polako));
        const Played p = answerFirstQuestionAfter(c.polako, kWait);
        if (c.zombiesWait) {
            EXPECT_EQ(p.walkedWhileWaiting, 0.0f);
        } else {
            // The difficulty's speed, 0.45 units a second, for the whole wait.
            EXPECT_NEAR(p.walkedWhileWaiting, battle::kBrzinaPoTezini[0] * kWait, 0.05);
        }
        EXPECT_GT(p.walkedWhileChanging, 0.0f);
        // The answer's time is the time it took; its points are the usual ones.
        EXPECT_NEAR(p.timeMs, kWait * 1000 + 17, 20);
        EXPECT_EQ(p.skor, usual.skor);
        // As far as without the calm pace, to within one frame's step.
        EXPECT_NEAR(p.walkedWhileChanging, usual.walkedWhileChanging, battle::kBrzinaPoTezini[0] / 60 * 1.5);
    }
}

// A zombie whose attack began while the board changed keeps its attack
// waiting while the next question waits: the level is not lost then, and is
// lost once the attack runs on through the next change.
TEST(CalmPace, AnAttackWaitsWithTheBoard) {
    SceneRun run(5);
    storeLevel(run.prefs, 1, 1);
    run.prefs.setInt("polako", 1);
    run.load(1);
    const eng::GameObject* lost = run.any("YouLost");
    ASSERT_TRUE(untilGateOpens(run));
    // A wrong answer: 1.5 s and the board's slide before the next question.
    run.tap(*wrongButton(run));
    run.seconds(1.2);
    // The first zombie reaches the hero now, with less than the attack's
    // 1.5 s left before the next question shows.
    eng::GameObject& z = *battle::SkriptaZaZombije::zombiji.at(0);
    auto& u = *z.getBehaviour<battle::umnikprati>();
    eng::Vec3 at = z.position();
    at.x = u.target->position().x + u.range - 0.1f;
    z.setPosition(at);
    run.frames(2);
    ASSERT_TRUE(u.inflicting);
    ASSERT_TRUE(untilGateOpens(run));
    ASSERT_FALSE(lost->activeSelf());
    run.seconds(10);
    EXPECT_FALSE(lost->activeSelf());
    EXPECT_EQ(z.position().x, at.x);
    // The attack goes on from where it stood: not over at once, over within
    // the change.
    run.tap(*wrongButton(run));
    run.seconds(0.3);
    EXPECT_FALSE(lost->activeSelf());
    run.seconds(1.5);
    EXPECT_TRUE(lost->activeSelf());
}

}  // namespace
}  // namespace battle_test
