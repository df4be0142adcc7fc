// The end of a practice session names what grew and hands out certificates:
// the facts newly fluent (or else those that got stronger) and the
// operation whose score rose; an operation whose whole set is fluent gets
// its certificate over the end screen, once, and the end screen waits under
// it until the child goes on.

#include <gtest/gtest.h>

#include "practice/fact_sets.hpp"
#include "practice/practice_battle.hpp"
#include "progress/certificate.hpp"
#include "scene/battle_fixture.hpp"
#include "state/answers.hpp"
#include "support/answers.hpp"

namespace battle_test {
namespace {

constexpr std::int64_t kNow = 1'798'020'000'000;
constexpr std::int64_t kDay = 86'400'000;

// A child whose program is `op` over the facts within 10, who answered
// every fact of it right and quick on each of `days` days before today.
void storeChild(SceneRun& run, int op, int days) {
    run.prefs.setInt("prvi", 1);
    run.prefs.setString("jezik", "local_en");
    run.prefs.setString("practiceOperations", std::to_string(op));
    run.prefs.setString("practiceFacts", "within10");
    run.prefs.setInt("vezbaMinuta", 3);
    run.engine.device().fixedTime = eng::WallTime{kNow, 0};
    for (int d = days; d >= 1; --d) {
        std::int64_t at = kNow - d * kDay;
        for (const learning::Fact& f : practice::factsOf(op, state::FactSet::Within10)) {
            at += 5'000;
            state::recordAnswer(run.engine.history(),
                                testing_support::answer(f.op, f.x, f.y, true, 1500, at, 0, state::AnswerMode::Practice));
        }
    }
}

// Practice from the menu, every answer right and quick, until the end screen.
practice::PracticeBattle& practiseToTheEnd(SceneRun& run) {
    run.load(0);
    run.frames(2);
    run.tap(*run.find("DugmePractice"));
    run.engine.applyPendingLoad();
    run.frame();
    auto& battle = *run.find("PracticeBattle")->getBehaviour<practice::PracticeBattle>();
    const eng::GameObject* end = run.any("HolderPractice");
    while (!end->activeSelf() && run.engine.time().time < 400) {
        if (!untilGateOpens(run, 120)) continue;
        run.seconds(1.0);
        if (eng::GameObject* b = rightButton(run)) run.tap(*b);
    }
    EXPECT_TRUE(end->activeSelf());
    return battle;
}

std::string textOf(const eng::GameObject* o) { return o && o->text() ? o->text()->text : "<none>"; }

TEST(PracticeEnd, AnOperationDoneGetsItsCertificateOverTheEndScreenOnce) {
    SceneRun run(5);
    storeChild(run, 3, 2);  // x within 10 fluent already: done, not yet told
    practiseToTheEnd(run);
    const auto& cert = *run.find("Certificate")->getBehaviour<progress::Certificate>();
    ASSERT_TRUE(cert.showing());
    EXPECT_EQ(cert.operation(), 3);
    EXPECT_EQ(textOf(cert.Knows), "knows all the\nmultiplication facts");
    EXPECT_EQ(run.prefs.getString("practiceDone"), "3");
    EXPECT_TRUE(run.any("HolderPractice")->activeSelf());
    // Escape goes on from the certificate to the end screen, not past it.
    run.key(eng::Key::Escape);
    EXPECT_FALSE(cert.showing());
    EXPECT_TRUE(run.any("HolderPractice")->activeSelf());
    run.tap(*run.any("DugmeMeni"));
    run.engine.applyPendingLoad();
    run.frame();
    EXPECT_NE(run.find("PrviEkran"), nullptr);

    // The next session tells it no more.
    practiseToTheEnd(run);
    EXPECT_FALSE(run.find("Certificate")->getBehaviour<progress::Certificate>()->showing());
}

// Facts answered quick yesterday and again today turn fluent: the end
// screen names them and the operation's score that rose with them; a fresh
// child's first session names the facts that got stronger.
TEST(PracticeEnd, TheEndScreenNamesWhatGrew) {
    {
        SceneRun run(5);
        storeChild(run, 1, 1);
        auto& battle = practiseToTheEnd(run);
        const practice::PracticeRun& r = *battle.run();
        ASSERT_GT(r.factsNewlyFluent(), 0);
        EXPECT_EQ(textOf(battle.fluentLine), "Newly fluent: " + std::to_string(r.factsNewlyFluent()));
        const int from = r.fluencyAtStart().front().score(), to = r.fluencyNow().front().score();
        ASSERT_GT(to, from);
        EXPECT_EQ(textOf(battle.scoreLine),
                  "+: " + std::to_string(from) + " \xE2\x86\x92 " + std::to_string(to) + " of 100");
    }
    {
        SceneRun run(5);
        storeChild(run, 1, 0);
        auto& battle = practiseToTheEnd(run);
        EXPECT_EQ(battle.run()->factsNewlyFluent(), 0);  // fluent takes two days
        EXPECT_EQ(textOf(battle.fluentLine).rfind("Stronger: ", 0), 0u) << textOf(battle.fluentLine);
        EXPECT_GT(std::stoi(textOf(battle.fluentLine).substr(10)), 0);
        EXPECT_EQ(textOf(battle.scoreLine), "");
    }
}

}  // namespace
}  // namespace battle_test
