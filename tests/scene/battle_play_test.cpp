// Whole levels played the way a person would: every question answered right
// after a fixed time. The row's placement, the attack range and the clip
// lengths must make difficulty 1 at 3 s per answer and difficulty 3 at 1.5 s
// per answer win every level, while 5 s per answer at difficulty 3 loses the
// long levels.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "scene/battle_player.hpp"

namespace {

using namespace battle_test;

// Every zombie of the row fell to exactly its share of hits.
void expectEveryHitLanded(const Outcome& o, int potrebnotacnih) {
    EXPECT_EQ(o.answers, potrebnotacnih);
    EXPECT_TRUE(o.rowOrder) << "a zombie fell while one before it still stood";
    for (eng::GameObject* z : battle::SkriptaZaZombije::zombiji) {
        const auto& u = *z->getBehaviour<battle::umnikprati>();
        EXPECT_FALSE(u.ziv) << z->name();
        EXPECT_EQ(u.health, 0) << z->name() << " took more or fewer hits than it needed";
    }
}

struct Pace {
    int tezina;
    double wait;  // seconds from a question's appearance to the tap's release
};
// How GoogleTest shows a pace in test names and messages (it would otherwise
// dump the struct's bytes, padding included).
void PrintTo(const Pace& p, std::ostream* os) { *os << "difficulty " << p.tezina << ", " << p.wait << " s per answer"; }

class WinningPace : public ::testing::TestWithParam<Pace> {};

TEST_P(WinningPace, WinsEveryLevelWithOneHitPerRightAnswer) {
    const Pace pace = GetParam();
    double closest = 1e9;
    int closestLevel = 0;
    for (int nivo = 1; nivo <= 30; ++nivo) {
        for (std::uint64_t seed : {11u, 12u}) {
            SceneRun run(seed);
            storeLevel(run.prefs, pace.tezina, nivo);
            run.load(1);
            const int need = quizOf(run).potrebnotacnih;
            const Outcome o = play(run, pace.wait);
            ASSERT_TRUE(o.won) << "level " << nivo << " seed " << seed << " lost after " << o.answers << " of " << need;
            expectEveryHitLanded(o, need);
            if (o.closest < closest) closest = o.closest, closestLevel = nivo;
        }
    }
    std::cout << "difficulty " << pace.tezina << " at " << pace.wait << " s per answer: closest call " << closest
              << " s to spare (level " << closestLevel << ")\n";
    RecordProperty("secondsToSpare", std::to_string(closest));
}

// The last pace answers the moment each question is on the board: a second
// throw of the same tool then comes while the first is still in the air, and
// still no hit may be lost.
INSTANTIATE_TEST_SUITE_P(Battle, WinningPace, ::testing::Values(Pace{1, 3.0}, Pace{3, 1.5}, Pace{3, 0.0}),
                         [](const auto& info) {
    return "difficulty" + std::to_string(info.param.tezina) + "_" +
           std::to_string(static_cast<int>(info.param.wait * 1000)) + "ms";
});

TEST(BattlePlay, FiveSecondsPerAnswerOnHardLosesTheLongLevels) {
    for (int nivo = 1; nivo <= 30; ++nivo) {
        SceneRun run(13);
        storeLevel(run.prefs, 3, nivo);
        run.load(1);
        const int need = quizOf(run).potrebnotacnih;
        if (need < 15) continue;
        const Outcome o = play(run, 5.0);
        EXPECT_TRUE(o.lost) << "level " << nivo;
        EXPECT_FALSE(o.won) << "level " << nivo;
        EXPECT_LT(o.answers, need) << "level " << nivo;
        run.frame();
        EXPECT_EQ(run.engine.timeScale(), 0.0f) << "the defeat screen freezes the battle";
    }
}

}  // namespace
