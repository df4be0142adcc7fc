// The defeat screen in the real scene: its buttons and the back key.

#include <gtest/gtest.h>

#include "scene/battle_fixture.hpp"

namespace {

using namespace battle_test;

// A battle at level 5 of difficulty 2 that has just been lost.
struct Lost {
    SceneRun run;
    Lost() {
        storeLevel(run.prefs, 2, 5);
        run.prefs.setInt("omogucen2", 7);
        run.load(1);
        run.engine.send(run.find("ZaLost"), "Aktiviraj");
        run.frame();
    }
};

TEST(Defeat, ShowingFreezesTheBattle) {
    Lost l;
    EXPECT_TRUE(l.run.any("YouLost")->activeSelf());
    EXPECT_EQ(l.run.engine.timeScale(), 0.0f);
    EXPECT_EQ(l.run.find("Tekstovi12"), l.run.any("Tekstovi12"));
}

TEST(Defeat, RestartReplaysTheLevelAndStoresNothing) {
    Lost l;
    const auto before = l.run.prefs.all();
    // The lost battle's quiz object is marked by name; a freshly loaded
    // battle has none so marked. (Comparing addresses would not tell: the
    // new scene's objects may take the old ones' memory.)
    l.run.any("Generate")->setName("Generate of the lost battle");
    l.run.press(l.run.screenPointOf(*l.run.find("DugmeRestart")));
    l.run.frame();  // the reloaded battle's first frame
    EXPECT_EQ(l.run.engine.sceneIndex(), 1);
    EXPECT_EQ(l.run.any("Generate of the lost battle"), nullptr) << "the battle scene was loaded again";
    ASSERT_NE(l.run.any("Generate"), nullptr);
    EXPECT_FALSE(l.run.any("YouLost")->activeSelf());
    EXPECT_EQ(l.run.engine.timeScale(), 1.0f);
    EXPECT_EQ(l.run.prefs.all(), before);
    EXPECT_EQ(quizOf(l.run).nivo, 5);
}

TEST(Defeat, MenuButtonAndBackKeyReturnToTheMenuWithBothFlags) {
    for (bool backKey : {false, true}) {
        Lost l;
        if (backKey) {
            l.run.key(eng::Key::Escape);
        } else {
            l.run.press(l.run.screenPointOf(*l.run.find("DugmeMenu")));
        }
        EXPECT_EQ(l.run.engine.sceneIndex(), 0);
        EXPECT_EQ(l.run.engine.timeScale(), 1.0f);
        EXPECT_EQ(l.run.prefs.getInt("izdruge"), 1);
        EXPECT_EQ(l.run.prefs.getInt("izdruge2"), 1);
        EXPECT_EQ(l.run.prefs.getInt("nivo2"), 5);
    }
}

TEST(Defeat, TapsOnTheBattleBehindTheScreenAreIgnored) {
    Lost l;
    quiz::Generate& g = quizOf(l.run);
    l.run.tap(*g.rez1dugme);
    l.run.tap(*g.dugmepauza);
    EXPECT_EQ(g.brTacnihOdgovora + g.skor, 0);
    EXPECT_TRUE(g.dozvola);
    EXPECT_FALSE(g.HolderPauza->activeSelf());
}

}  // namespace
