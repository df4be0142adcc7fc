// What the battle records of each answer: the question as it stood on the
// board, the button tapped, and the time the question could be answered,
// which leaves out the pause dialog and counts a question asked anew after a
// wrong answer from its own showing.

#include <gtest/gtest.h>

#include "scene/battle_fixture.hpp"
#include "state/answers.hpp"

namespace battle_test {
namespace {

constexpr std::int64_t kNow = 1'798'020'000'000;

void startLevel(SceneRun& run, int nivo) {
    storeLevel(run.prefs, 2, nivo);
    run.engine.device().fixedTime = eng::WallTime{kNow, 90};
    run.load(1);
}

TEST(AnswerRecord, HoldsTheBoardTheButtonsAndTheTimeFromTheQuestionShowing) {
    SceneRun run(7);
    startLevel(run, 11);  // multiplication
    quiz::Generate& g = quizOf(run);
    const std::string board = textOf(g.jednacina);
    const std::array<std::string, 3> buttons{textOf(g.rez1tekst), textOf(g.rez2tekst), textOf(g.rez3tekst)};
    run.seconds(1.0);
    run.tap(*rightButton(run));

    ASSERT_EQ(run.engine.history().size(), 1u);
    const state::AnswerRecord a = state::answersIn(run.engine.history())[0];
    EXPECT_EQ(std::to_string(a.x) + " x " + std::to_string(a.y), board);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(std::to_string(a.shown[i]), buttons[i]);
    EXPECT_TRUE(a.right);
    EXPECT_EQ(a.op, 3);
    EXPECT_EQ(a.level, 11);
    EXPECT_EQ(a.difficulty, 2);
    EXPECT_EQ(a.atMs, kNow);
    EXPECT_EQ(a.utcOffsetMinutes, 90);
    // One second, the tap's press frame, and the first frame's own step.
    EXPECT_NEAR(a.timeMs, 1000 + 17, 20);
}

TEST(AnswerRecord, APauseIsLeftOutAndANewQuestionAfterAWrongAnswerCountsFromItsOwnShowing) {
    SceneRun run(3);
    startLevel(run, 1);
    // The back key opens the pause dialog; ten seconds in it do not count.
    run.seconds(0.5);
    run.key(eng::Key::Escape);
    ASSERT_EQ(run.engine.timeScale(), 0.0f);
    run.seconds(10);
    run.tap(*run.find("DugmeResume"));  // resuming asks a fresh question
    run.seconds(0.5);
    run.tap(*wrongButton(run));
    ASSERT_EQ(run.engine.history().size(), 1u);
    EXPECT_FALSE(state::answersIn(run.engine.history())[0].right);
    // Half a second and the frames of the two taps; none of the ten seconds paused.
    EXPECT_GE(state::answersIn(run.engine.history())[0].timeMs, 500);
    EXPECT_LE(state::answersIn(run.engine.history())[0].timeMs, 560);

    // The next question comes after the wrong answer's pause and the board's
    // slide; its time starts when it can be answered.
    ASSERT_TRUE(untilGateOpens(run));
    run.seconds(2.0);
    run.tap(*rightButton(run));
    ASSERT_EQ(run.engine.history().size(), 2u);
    const state::AnswerRecord second = state::answersIn(run.engine.history())[1];
    EXPECT_TRUE(second.right);
    EXPECT_NEAR(second.timeMs, 2000 + 17, 20);
}

}  // namespace
}  // namespace battle_test
