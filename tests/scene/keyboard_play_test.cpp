// Keyboard play: the focus ring over the buttons a tap could reach, arrows and
// Tab moving it, Enter and Space pressing, 1 2 3 answering in the battle,
// Escape going back; every screen reached and left, and a level won, with
// keys only.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "quiz/generate.hpp"
#include "support/scene_fixture.hpp"

namespace {

using eng::Key;
using testing_support::SceneRun;


int ringDraws(const SceneRun& run) {
    int n = 0;
    for (const eng::OverlayDraw& d : run.engine.overlayDraws())
        if (d.texture == eng::KeyboardFocus::kRingOuter || d.texture == eng::KeyboardFocus::kRingInner) ++n;
    return n;
}


// Every button one round of Tab visits.
std::set<std::string> tabRound(SceneRun& run) {
    std::set<std::string> seen;
    if (run.focused().empty()) run.pressKey(Key::Tab);
    const std::string first = run.focused();
    for (int i = 0; i < 64; ++i) {
        seen.insert(run.focused());
        run.pressKey(Key::Tab);
        if (run.focused() == first) break;
    }
    return seen;
}

bool shown(const SceneRun& run, std::string_view name) {
    const eng::GameObject* o = run.any(name);
    return o && o->activeInHierarchy();
}

// A store as the game leaves it after its first start.
void installed(eng::Prefs& p) {
    for (const char* k : {"prvi", "oduzimanje", "mnozenje", "deljenje", "omogucen1", "omogucen2", "omogucen3",
                          "nivo1", "nivo2", "nivo3", "zvuk", "music", "vibr", "tezina"})
        p.setInt(k, 1);
    p.setString("jezik", "local_en");
    p.setString("prviUlaz", "aaa");
}

quiz::Generate& quiz(SceneRun& run) { return *run.any("Generate")->getBehaviour<quiz::Generate>(); }

bool answerAllowed(SceneRun& run) {
    quiz::Generate& g = quiz(run);
    return g.dozvola && g.HolderZaTablu->activeSelf();
}

// Waits (at most `seconds` of play) until the board takes an answer.
bool waitForQuestion(SceneRun& run, double seconds = 10) {
    for (int i = 0; i < seconds * 60; ++i) {
        if (answerAllowed(run)) return true;
        run.frame();
    }
    return answerAllowed(run);
}

Key digitFor(int position) { return position == 0 ? Key::Digit1 : position == 1 ? Key::Digit2 : Key::Digit3; }

TEST(KeyboardFocus, RingShowsOnlyAfterAFocusKeyAndAPointerPressHidesIt) {
    SceneRun run;
    installed(run.prefs);
    run.load(0);
    run.frames(5);
    EXPECT_EQ(ringDraws(run), 0);
    EXPECT_EQ(run.focused(), "");

    // The first Enter only shows where the focus is; it presses nothing.
    run.pressKey(Key::Enter);
    EXPECT_EQ(run.focused(), "DugmePlay");
    EXPECT_EQ(ringDraws(run), 8);
    EXPECT_TRUE(shown(run, "PrviEkran"));
    EXPECT_FALSE(shown(run, "Nivoi"));
    // The ring goes round the button.
    auto ring = run.engine.keyboardFocus().ringRect();
    ASSERT_TRUE(ring);
    eng::Vec2 play = run.screenPointOf(*run.find("DugmePlay"));
    EXPECT_LT(ring->left, play.x);
    EXPECT_GT(ring->right, play.x);
    EXPECT_LT(ring->top, play.y);
    EXPECT_GT(ring->bottom, play.y);

    // A mouse or touch player: the ring goes, and stays away while they play.
    run.tap(eng::Vec2{2, 2});
    EXPECT_EQ(ringDraws(run), 0);
    run.frames(3);
    EXPECT_EQ(ringDraws(run), 0);
    eng::InputState touch;
    touch.touches.push_back({0, eng::TouchPhase::Began, {2, 2}});
    run.pressKey(Key::Down);
    EXPECT_EQ(ringDraws(run), 8);
    run.frame(touch);
    EXPECT_EQ(ringDraws(run), 0);
}

TEST(KeyboardFocus, EnterAndSpacePressTheFocusedButtonAsATapDoes) {
    for (Key k : {Key::Enter, Key::Space}) {
        SceneRun run;
        installed(run.prefs);
        run.load(0);
        ASSERT_TRUE(run.tabTo("DugmeSettings"));
        run.pressKey(k);
        EXPECT_TRUE(shown(run, "Settings")) << (k == Key::Enter ? "enter" : "space");
        EXPECT_FALSE(shown(run, "PrviEkran"));
        // The settings screen starts at its own first button.
        EXPECT_EQ(run.focused(), "DugmeGeneral");
    }
}

TEST(KeyboardFocus, ArrowsMoveToAButtonOnTheirSide) {
    SceneRun run;
    installed(run.prefs);
    run.load(0);
    ASSERT_TRUE(run.tabTo("DugmeSettings"));
    run.pressKey(Key::Enter);
    const std::set<std::string> buttons = tabRound(run);
    ASSERT_GE(buttons.size(), 7u);  // back, two tabs, four controls
    int moves = 0;
    for (const std::string& from : buttons) {
        for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
            ASSERT_TRUE(run.tabTo(from));
            eng::Vec2 a = run.engine.keyboardFocus().ringRect()->centre();
            run.pressKey(k);
            ASSERT_FALSE(run.focused().empty());
            if (run.focused() == from) continue;  // nothing further that way
            ++moves;
            eng::Vec2 b = run.engine.keyboardFocus().ringRect()->centre();
            switch (k) {
                case Key::Left: EXPECT_LT(b.x, a.x) << from << " left to " << run.focused(); break;
                case Key::Right: EXPECT_GT(b.x, a.x) << from << " right to " << run.focused(); break;
                case Key::Up: EXPECT_LT(b.y, a.y) << from << " up to " << run.focused(); break;
                default: EXPECT_GT(b.y, a.y) << from << " down to " << run.focused(); break;
            }
        }
    }
    EXPECT_GT(moves, static_cast<int>(buttons.size()));
}

TEST(KeyboardPlay, EveryMenuScreenIsReachedAndLeftWithKeysOnly) {
    SceneRun run;
    installed(run.prefs);
    run.load(0);

    // Settings, both tabs, a switch, and back with Escape.
    ASSERT_TRUE(run.tabTo("DugmeSettings"));
    run.pressKey(Key::Enter);
    ASSERT_TRUE(shown(run, "Settings"));
    ASSERT_TRUE(run.tabTo("DugmeMath"));
    run.pressKey(Key::Space);
    EXPECT_TRUE(shown(run, "Math2"));
    EXPECT_FALSE(shown(run, "General1"));
    ASSERT_TRUE(run.tabTo("DugmeSubstraction"));
    run.pressKey(Key::Enter);
    EXPECT_EQ(run.prefs.getInt("oduzimanje"), 0);
    run.pressKey(Key::Enter);
    EXPECT_EQ(run.prefs.getInt("oduzimanje"), 1);
    ASSERT_TRUE(run.tabTo("DugmeGeneral"));
    run.pressKey(Key::Enter);
    EXPECT_TRUE(shown(run, "General1"));
    run.pressKey(Key::Escape);
    ASSERT_TRUE(shown(run, "PrviEkran"));
    EXPECT_FALSE(shown(run, "Settings"));
    EXPECT_EQ(run.focused(), "DugmePlay");

    // The carousel: only unlocked levels take the focus; its arrows page.
    ASSERT_TRUE(run.tabTo("DugmePlay"));
    run.pressKey(Key::Enter);
    ASSERT_TRUE(shown(run, "Nivoi"));
    EXPECT_EQ(run.focused(), "nivoi1");
    std::set<std::string> round = tabRound(run);
    EXPECT_TRUE(round.count("nivoi1"));
    EXPECT_FALSE(round.count("nivoi2")) << "a locked level took the focus";
    EXPECT_TRUE(round.count("DugmeDesno"));
    ASSERT_TRUE(run.tabTo("DugmeDesno"));
    run.pressKey(Key::Enter);
    run.seconds(3);
    EXPECT_NEAR(run.find("HolderNivoi")->position().x, -20, 0.01);
    EXPECT_EQ(run.focused(), "DugmeDesno");
    ASSERT_TRUE(run.tabTo("DugmeLevo"));
    run.pressKey(Key::Enter);
    run.seconds(3);
    EXPECT_NEAR(run.find("HolderNivoi")->position().x, 0, 0.01);
    run.pressKey(Key::Escape);
    ASSERT_TRUE(shown(run, "PrviEkran"));

    // Escape on the main menu ends the game.
    EXPECT_FALSE(run.engine.quitRequested());
    run.pressKey(Key::Escape);
    EXPECT_TRUE(run.engine.quitRequested());
}

TEST(KeyboardPlay, ALevelIsWonWithKeysOnly) {
    SceneRun run(5);
    run.load(0);  // a fresh store: the first start

    run.pressKey(Key::Enter);  // shows the ring on Play
    run.pressKey(Key::Enter);
    ASSERT_TRUE(shown(run, "Nivoi"));
    ASSERT_EQ(run.focused(), "nivoi1");
    run.pressKey(Key::Enter);
    run.frame();
    ASSERT_EQ(run.engine.sceneIndex(), 1);

    // One wrong answer first: the keys go through the answer check.
    ASSERT_TRUE(waitForQuestion(run));
    run.pressKey(digitFor((quiz(run).pozGenerisanogResenja + 1) % 3));
    EXPECT_EQ(quiz(run).tacnonetacno->text()->text, "Not yet!");  // an English device
    EXPECT_EQ(quiz(run).skor, 0);
    EXPECT_EQ(quiz(run).brTacnihOdgovora, 0);

    int answers = 0;
    const eng::GameObject* won = run.any("HolderYouWon");
    while (!won->activeSelf() && run.engine.time().time < 300) {
        if (!answerAllowed(run)) {
            run.frame();
            continue;
        }
        const int before = quiz(run).brTacnihOdgovora;
        run.pressKey(digitFor(quiz(run).pozGenerisanogResenja));
        ASSERT_EQ(quiz(run).brTacnihOdgovora, before + 1);
        ++answers;
    }
    ASSERT_TRUE(won->activeSelf()) << "after " << answers << " right answers";
    EXPECT_EQ(answers, quiz(run).potrebnotacnih);
    EXPECT_EQ(run.prefs.getInt("omogucen1"), 2);
    EXPECT_GE(run.prefs.getInt("zvezdica11"), 1);

    // The victory screen's next level, by keys.
    run.seconds(4);
    ASSERT_TRUE(run.tabTo("DugmeNextLevel"));
    run.pressKey(Key::Enter);
    run.frame();
    EXPECT_EQ(run.engine.sceneIndex(), 1);
    EXPECT_FALSE(run.any("HolderYouWon")->activeSelf());
    EXPECT_EQ(run.prefs.getInt("nivo1"), 2);
}

TEST(KeyboardPlay, TheAnsweringButtonGetsTheFocusBackWithTheNextQuestion) {
    SceneRun run(9);
    installed(run.prefs);
    run.load(1);
    // Answers pressed with Enter on the focused button, right and wrong:
    // while the board is out the ring falls back to the pause button, and
    // with the next question it is on the same answer again, so Enter never
    // pauses the game by surprise.
    for (const bool right : {true, false, true}) {
        ASSERT_TRUE(waitForQuestion(run));
        const int position = quiz(run).pozGenerisanogResenja;
        const int target = right ? position : (position + 1) % 3;
        const std::string name = "rez" + std::to_string(target + 1) + "dugme";
        ASSERT_TRUE(run.tabTo(name));
        const int before = quiz(run).brTacnihOdgovora;
        run.pressKey(Key::Enter);
        EXPECT_EQ(quiz(run).brTacnihOdgovora, before + (right ? 1 : 0));
        run.frame();
        ASSERT_FALSE(answerAllowed(run)) << "the board took the answer and stayed";
        ASSERT_TRUE(waitForQuestion(run));
        run.frame();
        EXPECT_EQ(run.focused(), name);
        EXPECT_FALSE(shown(run, "HolderPauza"));
    }
    // A focus the player moved on stays where they put it.
    ASSERT_TRUE(waitForQuestion(run));
    ASSERT_TRUE(run.tabTo("rez1dugme"));
    run.pressKey(digitFor(quiz(run).pozGenerisanogResenja));
    run.frame();
    run.pressKey(Key::Tab);
    const std::string moved = run.focused();
    ASSERT_FALSE(moved.empty());
    ASSERT_NE(moved.rfind("rez", 0), 0u) << "an answer was reachable while the board was out";
    ASSERT_TRUE(waitForQuestion(run));
    run.frame();
    EXPECT_EQ(run.focused(), moved);
}

TEST(KeyboardPlay, PauseQuitAndDefeatScreensAreReachedAndLeftWithKeysOnly) {
    SceneRun run(7);
    installed(run.prefs);
    run.load(1);
    ASSERT_TRUE(waitForQuestion(run));

    // The on-screen pause button takes the focus like any other.
    ASSERT_TRUE(run.tabTo("dugmepauza"));
    run.pressKey(Key::Enter);
    ASSERT_TRUE(shown(run, "HolderPauza"));
    EXPECT_EQ(run.engine.timeScale(), 0);
    EXPECT_EQ(run.focused(), "DugmeResume");
    std::set<std::string> round = tabRound(run);
    EXPECT_FALSE(round.count("rez1dugme")) << "a button behind the dialog took the focus";
    ASSERT_TRUE(run.tabTo("DugmeResume"));
    run.pressKey(Key::Enter);
    EXPECT_FALSE(shown(run, "HolderPauza"));
    EXPECT_EQ(run.engine.timeScale(), 1);

    // Escape pauses; quit, no, quit, yes.
    run.pressKey(Key::Escape);
    ASSERT_TRUE(shown(run, "HolderPauza"));
    ASSERT_TRUE(run.tabTo("DugmeQuit"));
    run.pressKey(Key::Enter);
    ASSERT_TRUE(shown(run, "HolderQuit"));
    ASSERT_TRUE(run.tabTo("DugmeNo"));
    run.pressKey(Key::Enter);
    ASSERT_TRUE(shown(run, "HolderPauza"));
    EXPECT_FALSE(shown(run, "HolderQuit"));
    ASSERT_TRUE(run.tabTo("DugmeQuit"));
    run.pressKey(Key::Enter);
    ASSERT_TRUE(run.tabTo("DugmeYes"));
    run.pressKey(Key::Enter);
    run.frame();
    EXPECT_EQ(run.engine.sceneIndex(), 0);

    // A lost level: restart, lose again, back to the menu.
    for (const char* button : {"DugmeRestart", "DugmeMenu"}) {
        run.load(1);
        const eng::GameObject* lost = run.any("YouLost");
        for (int i = 0; i < 200 * 60 && !lost->activeSelf(); ++i) run.frame();
        ASSERT_TRUE(lost->activeSelf());
        run.seconds(2);
        ASSERT_TRUE(run.tabTo(button)) << button;
        run.pressKey(Key::Enter);
        run.frame();
        EXPECT_EQ(run.engine.sceneIndex(), std::string_view(button) == "DugmeMenu" ? 0 : 1) << button;
        EXPECT_FALSE(run.any("YouLost") && run.any("YouLost")->activeSelf()) << button;
    }
}

TEST(KeyboardPlay, TheWatchVideoOfferIsLeftWithKeysOnly) {
    SceneRun run;
    installed(run.prefs);
    run.load(1);
    ASSERT_TRUE(waitForQuestion(run));
    run.any("PleaseWatchSkripta")->setActive(true);
    run.frame();
    std::set<std::string> round = tabRound(run);
    EXPECT_TRUE(round.count("WatchDugme"));
    EXPECT_TRUE(round.count("DontWatch"));
    EXPECT_FALSE(round.count("rez1dugme")) << "the board behind the offer took the focus";
    ASSERT_TRUE(run.tabTo("DontWatch"));
    run.pressKey(Key::Enter);
    EXPECT_EQ(run.find("PleaseWatchSkripta"), nullptr);
}

}  // namespace
