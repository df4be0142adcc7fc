// Nothing on the battle's screen flashes more than three times a second, and
// with less motion ("mirnaSlika" 1) nothing flashes at all. A flash is a
// bright effect turning on: the wrong answer's frame of bands along the
// screen's edges (the overlay's draws), a hit burst where a tool strikes a
// zombie, a star's sparkle on the victory screen. The battle is played as
// fast as the board allows, right and wrong answers in turn, to the victory,
// and every frame's draw list is read.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <cstdio>
#include <set>
#include <string>

#include "eng/draw_list.hpp"
#include "scene/battle_fixture.hpp"

namespace battle_test {
namespace {

constexpr int kFramesPerSecond = 60;

bool isFlash(const eng::DrawItem& d) {
    return d.kind == eng::DrawItem::Kind::Overlay ||
           (d.kind == eng::DrawItem::Kind::Sprite && (d.name == "hit_burst" || d.name == "star_sparkle"));
}

struct Flashes {
    int total = 0;         // frames in which a flash began
    int mostInASecond = 0;  // of those, the most within any 60 frames in a row
    std::set<std::string> kinds;
};

// Plays the level right, wrong, right, ... tapping as soon as the board
// takes a tap, on to the victory screen's last sparkle.
Flashes playFast(int mirnaSlika) {
    SceneRun run(11);
    storeLevel(run.prefs, 3, 12);
    run.prefs.setInt("mirnaSlika", mirnaSlika);
    run.load(1);
    const eng::GameObject* won = run.any("HolderYouWon");
    eng::DrawList list;
    std::set<const void*> before;
    std::deque<int> starts;  // frames in which a flash began
    Flashes f;
    bool right = true;
    int frame = 0, afterWin = 0;
    while (afterWin < 5 * kFramesPerSecond && frame < 200 * kFramesPerSecond) {
        quiz::Generate& g = quizOf(run);
        if (!won->activeSelf() && g.dozvola && g.HolderZaTablu->activeSelf()) {
            eng::GameObject* b = right ? rightButton(run) : wrongButton(run);
            right = !right;
            run.press(run.screenPointOf(*b));
            run.release(run.screenPointOf(*b));
            frame += 2;
        } else {
            run.frame();
            ++frame;
        }
        if (won->activeSelf()) ++afterWin;
        list.build(run.engine);
        std::set<const void*> now;
        bool began = false;
        for (const eng::DrawItem& d : list.items()) {
            if (!isFlash(d)) continue;
            now.insert(d.id);
            if (!before.count(d.id)) {
                began = true;
                f.kinds.insert(d.kind == eng::DrawItem::Kind::Overlay ? "frame of bands" : std::string(d.name));
            }
        }
        before = std::move(now);
        if (!began) continue;
        ++f.total;
        starts.push_back(frame);
        while (starts.front() <= frame - kFramesPerSecond) starts.pop_front();
        f.mostInASecond = std::max(f.mostInASecond, static_cast<int>(starts.size()));
    }
    EXPECT_TRUE(won->activeSelf()) << "the level was not won";
    return f;
}

TEST(FlashRate, AtMostThreeFlashesASecondAndNoneWithLessMotion) {
    const Flashes usual = playFast(0);
    std::printf("flashes: %d in all, at most %d in one second\n", usual.total, usual.mostInASecond);
    // The frame of bands, the bursts and the sparkles were all seen and counted.
    EXPECT_EQ(usual.kinds, (std::set<std::string>{"frame of bands", "hit_burst", "star_sparkle"}));
    EXPECT_LE(usual.mostInASecond, 3);

    const Flashes calm = playFast(1);
    EXPECT_EQ(calm.total, 0);
    EXPECT_TRUE(calm.kinds.empty());
}

}  // namespace
}  // namespace battle_test
