// While a dialog shows, the battle behind it cannot be pressed: taps that
// miss the dialog land on its curtain, not on the board or the pause button.

#include <gtest/gtest.h>

#include "quiz/generate.hpp"
#include "support/scene_fixture.hpp"

namespace {

using testing_support::SceneRun;

TEST(DialogCurtain, TapsBehindAnOpenDialogReachNothing) {
    SceneRun run;
    run.prefs.setInt("prvi", 1);
    run.prefs.setInt("tezina", 1);
    run.prefs.setInt("nivo1", 1);
    run.load(1);
    auto* gen = run.any("Generate")->getBehaviour<quiz::Generate>();
    ASSERT_NE(gen, nullptr);
    eng::GameObject* answer = run.find("rez1dugme");
    eng::GameObject* pause = run.find("dugmepauza");
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(pause, nullptr);
    const eng::Vec2 answerAt = run.screenPointOf(*answer);
    const eng::Vec2 pauseAt = run.screenPointOf(*pause);

    run.key(eng::Key::Escape);
    ASSERT_TRUE(run.any("HolderPauza")->activeInHierarchy());
    const int questions = gen->brojklikova;
    run.tap(answerAt);
    EXPECT_TRUE(gen->dozvola) << "an answer was checked behind the pause dialog";
    EXPECT_EQ(gen->brojklikova, questions);
    EXPECT_EQ(run.engine.timeScale(), 0.0f);

    run.tap(*run.find("DugmeQuit"));
    ASSERT_TRUE(run.any("HolderQuit")->activeInHierarchy());
    run.tap(pauseAt);
    EXPECT_FALSE(run.any("HolderPauza")->activeInHierarchy()) << "the pause button reopened the pause dialog";
    EXPECT_TRUE(run.any("HolderQuit")->activeInHierarchy());
}

}  // namespace
