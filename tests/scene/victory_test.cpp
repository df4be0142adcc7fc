// The victory screen in the real battle scene: the star reveals step by step,
// the two checks of one win, the buttons and the back key at time scale 0,
// the video credit and the watch-video offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "results/you_won.hpp"
#include "support/scene_fixture.hpp"

namespace {

using testing_support::SceneRun;

// What the quiz engine does on the winning answer: show the screen and send
// its star message in the same step.
void win(SceneRun& run, const char* message) {
    // The screen starts inactive, so it is looked up with any rather than find. It must be active
    // before the message goes out. No frame runs in here, so a test can check what the message
    // itself stored before the first frame adds its own check.
    eng::GameObject* screen = run.any("HolderYouWon");
    screen->setActive(true);
    run.engine.send(screen, message);
}

// Fetches the behaviour anew on each call, because a scene change replaces the object. Neither the
// lookup nor the behaviour is checked for null, so a scene holding the screen must be loaded.
results::YouWon& screenOf(SceneRun& run) { return *run.any("HolderYouWon")->getBehaviour<results::YouWon>(); }

// Length in seconds of the star's default clip, read from the scene so that the timing checks
// follow the clip when it changes.
double clipOf(SceneRun& run, const char* star) { return run.any(star)->animation()->defaultClip()->length; }

// The answer is kept by an object of the loaded scene and is lost with it. Call this after load
// and before win, otherwise the win is handled as offline and no gate becomes pending.
void goOnline(SceneRun& run) { run.engine.send(run.find("Komunikacija_skripta"), "OnlineDaNe", std::string("da")); }

// Plays frames until the reveal has frozen the battle again.
void finishReveal(SceneRun& run) {
    // The bound of 600 frames, ten seconds at 1/60 s, keeps a reveal that never freezes from
    // hanging the test.
    for (int i = 0; i < 600 && run.engine.timeScale() != 0; ++i) run.frame();
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_EQ(run.engine.timeScale(), 0.0f);
}

// The names that belong to one star: its object, the clip that object plays, the effect shown on
// landing and the object whose audio is played.
struct Star {
    const char* name;
    const char* clip;
    const char* effect;
    const char* sound;
};
// Listed in the order of the reveal, so index i is star i + 1 and a count of n stands for the
// first n entries.
const Star kStars[] = {
    {"PrvaZvezdica", "zvezdica1", "Sjaj1", "ZvukZaZvezdicu1"},
    {"DrugaZvezdica", "zvezdica2", "Sjaj2", "ZvukZaZvezdicu2"},
    {"TrecaZvezdica", "zvezdica3", "Sjaj3", "ZvukZaZvezdicu3"},
};

// How many stars are shown, show their landing effect and played their sound.
void expectStars(SceneRun& run, int shown, int effects, int sounds, const std::string& when) {
    // The three numbers count from the first star and may differ. With shown 2, effects 1 and
    // sounds 1, star 1 has landed, star 2 is still on its way and star 3 is hidden. Sounds must
    // have played exactly once, so a repeated play fails too.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(when + ", star " + std::to_string(i + 1));
        EXPECT_EQ(run.any(kStars[i].name)->activeSelf(), i < shown);
        EXPECT_EQ(run.any(kStars[i].effect)->activeInHierarchy(), i < effects);
        EXPECT_EQ(run.any(kStars[i].sound)->audio()->playCount, i < sounds ? 1u : 0u);
    }
}

// Follows the reveal frame by frame for three, two and one star. Each message gets its own
// SceneRun, so neither the store nor the play counts carry over.
TEST(VictoryScreen, EachRevealShowsLandsAndFreezesStarByStar) {
    const std::vector<std::pair<const char*, int>> reveals = {
        {"TriZvezdice", 3}, {"DveZvezdice", 2}, {"JednaZvezdica", 1}};
    for (const auto& [message, count] : reveals) {
        SCOPED_TRACE(message);
        SceneRun run;
        // Level 2 of difficulty 1 with a count of 2: the level won is the highest one open, so the
        // win must raise the count to 3.
        run.prefs.setInt("tezina", 1);
        run.prefs.setInt("nivo1", 2);
        run.prefs.setInt("omogucen1", 2);
        run.load(1);
        win(run, message);
        EXPECT_FALSE(run.any("DugmeFacebook")->activeSelf());
        EXPECT_EQ(run.engine.timeScale(), 1.0f);
        expectStars(run, 1, 0, 0, "at once");
        EXPECT_TRUE(run.any("PrvaZvezdica")->animation()->isPlaying("zvezdica1"));

        // Each star lands one clip length after it was shown; the next shows then.
        for (int i = 0; i < count; ++i) {
            // Adding 0.5 rounds to the nearest frame instead of cutting off: a clip of 0.5 s gives
            // 30.5 and so 30 frames, and a product a hair below 30 still gives 30.
            const int frames = static_cast<int>(clipOf(run, kStars[i].name) * 60 + 0.5);
            run.frames(frames - 1);
            // Stopping one frame short proves that the star does not land early: star i + 1 is
            // visible, but only the i stars before it have an effect and a sound.
            expectStars(run, i + 1, i, i, "just before landing " + std::to_string(i + 1));
            run.frame();
            // A landing brings out the next star in the same frame, except after the last. With
            // count 2, the first landing gives 2 shown and the second stays at 2.
            const int shown = i + 1 < count ? i + 2 : count;
            expectStars(run, shown, i + 1, i + 1, "landing " + std::to_string(i + 1));
            if (i + 1 < count) {
                EXPECT_TRUE(run.any(kStars[i + 1].name)->animation()->isPlaying(kStars[i + 1].clip));
            }
        }
        EXPECT_EQ(run.engine.timeScale(), 1.0f);
        // The last landing does not freeze the battle at once. These 72 frames leave time for the
        // effects to go and the time scale to drop to 0.
        run.seconds(1.2);
        // The stars stay, their effects go, the battle is frozen.
        expectStars(run, count, 0, count, "at the end");
        EXPECT_EQ(run.engine.timeScale(), 0.0f);
        // The key is the prefix, the difficulty and the level put together: difficulty 1, level 2.
        EXPECT_EQ(run.prefs.findInt("zvezdica12"), count);
        EXPECT_EQ(run.prefs.findInt("omogucen1"), 3);
    }
}

// Winning level 5 while online leaves a gate pending: the count of open levels stays at 5 instead
// of going to 6.
TEST(VictoryScreen, APendingGateIsLoggedByTheReveal) {
    SceneRun run;
    run.prefs.setInt("tezina", 1);
    run.prefs.setInt("nivo1", 5);
    run.prefs.setInt("omogucen1", 5);
    run.load(1);
    goOnline(run);
    // Taking the lines empties the log, so the line looked for below can only come from the win.
    eng::takeLogLines();
    win(run, "JednaZvezdica");
    const auto lines = eng::takeLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "treba da gleda video"), lines.end());
    EXPECT_TRUE(screenOf(run).gates.at(1, 1));
    EXPECT_EQ(run.prefs.findInt("rbvidea"), 1);
    EXPECT_EQ(run.prefs.findInt("omogucen1"), 5);
}

// One way out of the victory screen, with the scene it must lead to and the stored values it must
// leave.
struct ExitCase {
    const char* name;
    const char* button;  // null: the back key
    int scene;
    std::vector<std::pair<const char*, int>> stored;
};

TEST(VictoryScreen, ButtonsAndBackKeyWorkWhileFrozen) {
    // Every case wins level 7 of difficulty 2, which raises the count from 7 to 8. Only the next
    // level button moves the level on to 8; restart and the two ways to the menu leave it at 7.
    const std::vector<ExitCase> cases = {
        {"next level", "DugmeNextLevel", 1, {{"nivo2", 8}, {"omogucen2", 8}}},
        {"restart", "DugmeRestart", 1, {{"nivo2", 7}, {"omogucen2", 8}}},
        {"menu", "DugmeMenu", 0, {{"nivo2", 7}, {"izdruge", 1}, {"izdruge2", 1}}},
        {"back key", nullptr, 0, {{"nivo2", 7}, {"izdruge", 1}, {"izdruge2", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRun run;
        run.prefs.setInt("tezina", 2);
        run.prefs.setInt("nivo2", 7);
        run.prefs.setInt("omogucen2", 7);
        run.load(1);
        win(run, "DveZvezdice");
        finishReveal(run);
        // The key is still absent before the exit, so the 1 expected in the menu cases is written
        // by the exit and not by the win.
        EXPECT_FALSE(run.prefs.hasKey("izdruge"));
        // Checked as the new scene finds the store, before its first frame.
        if (c.button)
            run.press(run.screenPointOf(*run.find(c.button)));
        else
            run.key(eng::Key::Escape);
        EXPECT_EQ(run.engine.sceneIndex(), c.scene);
        // In a newly loaded battle the victory screen is inactive again, so find no longer sees
        // it.
        EXPECT_EQ(run.find("HolderYouWon"), nullptr) << "a fresh scene";
        EXPECT_EQ(run.engine.timeScale(), 1.0f);
        for (const auto& [key, value] : c.stored) EXPECT_EQ(run.prefs.findInt(key), value) << key;
        if (c.scene == 1) {
            EXPECT_FALSE(run.prefs.hasKey("izdruge"));
        }
    }
}

// "Next level" pressed as the page is hidden (the tab left, the phone
// locked): the old battle hears the pause, and the next battle, built at the
// end of that frame, must hear it too and open frozen under its pause dialog.
// Shown again before the new battle's first frame, it simply plays.
TEST(VictoryScreen, NextLevelAsThePageHidesOpensTheNextBattlePaused) {
    for (bool shownAgain : {false, true}) {
        SCOPED_TRACE(shownAgain ? "shown again at once" : "still hidden");
        SceneRun run;
        run.prefs.setInt("tezina", 1);
        run.prefs.setInt("nivo1", 3);
        run.prefs.setInt("omogucen1", 3);
        run.load(1);
        win(run, "TriZvezdice");
        finishReveal(run);
        eng::FrameInput f;
        f.dt = 1.0 / 60.0;
        f.input.pointerDown = f.input.pointerHeld = true;
        f.input.pointer = run.screenPointOf(*run.find("DugmeNextLevel"));
        f.applicationPause = true;
        run.engine.frame(f);
        ASSERT_EQ(run.engine.sceneIndex(), 1);
        ASSERT_EQ(run.find("HolderYouWon"), nullptr) << "a fresh battle";
        if (shownAgain) {
            eng::FrameInput back;
            back.dt = 1.0 / 60.0;
            back.applicationPause = false;
            run.engine.frame(back);
        }
        run.seconds(2);
        EXPECT_EQ(run.any("HolderPauza")->activeSelf(), !shownAgain);
        EXPECT_EQ(run.engine.timeScale(), shownAgain ? 1.0f : 0.0f);
        EXPECT_EQ(run.prefs.findInt("nivo1"), 4);
    }
}

// Level 30 is the last of a difficulty. Difficulties 1 and 2 go on to a battle at the next one,
// while difficulty 3 has no successor and ends in the menu.
TEST(VictoryScreen, NextLevelAfterLevel30MovesToTheNextDifficultyOrTheMenu) {
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 1}, {3, 0}};  // difficulty, scene after
    for (const auto& [d, scene] : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(d));
        SceneRun run;
        // An installation that has started before: the menu keeps the store.
        run.prefs.setInt("prvi", 1);
        run.prefs.setInt("tezina", d);
        run.prefs.setInt("nivo" + std::to_string(d), 30);
        run.prefs.setInt("omogucen" + std::to_string(d), 30);
        run.load(1);
        win(run, "TriZvezdice");
        // The button is used one frame after the win, without waiting for the reveal to freeze the
        // battle.
        run.frame();
        run.tap(*run.find("DugmeNextLevel"));
        EXPECT_EQ(run.engine.sceneIndex(), scene);
        EXPECT_EQ(run.prefs.findInt("tezina"), d == 3 ? 3 : d + 1);
        EXPECT_EQ(run.prefs.findInt("nivo" + std::to_string(d)), 30);
        // The count stays at 30 although the level was won, as there is no level 31 to open.
        EXPECT_EQ(run.prefs.findInt("omogucen" + std::to_string(d)), 30);
        EXPECT_EQ(run.prefs.hasKey("izdruge2"), d == 3);
        EXPECT_EQ(run.prefs.findInt("zvezdica" + std::to_string(d) + "30"), 3);
    }
}

// Next level past a pending gate plays level 6 at count 5; winning it offline
// then raises the count once in the message and once more before the first
// frame.
TEST(VictoryScreen, TheTwoChecksOfAWinAfterPassingAPendingGate) {
    SceneRun run;
    run.prefs.setInt("tezina", 1);
    run.prefs.setInt("nivo1", 5);
    run.prefs.setInt("omogucen1", 5);
    run.load(1);
    goOnline(run);
    win(run, "TriZvezdice");
    run.frame();  // the second check marks the same gate again
    EXPECT_EQ(run.prefs.findInt("omogucen1"), 5);
    EXPECT_TRUE(screenOf(run).gates.at(1, 1));
    // Next level works despite the pending gate, but it moves only the level: 6 is played while
    // the count is still 5.
    run.tap(*run.find("DugmeNextLevel"));
    ASSERT_EQ(run.engine.sceneIndex(), 1);
    EXPECT_EQ(run.prefs.findInt("nivo1"), 6);
    EXPECT_EQ(run.prefs.findInt("omogucen1"), 5);

    win(run, "DveZvezdice");  // offline now: the receiver is fresh
    // The message has run its check, but no frame has followed yet: 5 becomes 6. The frame below
    // runs the second check and makes it 7.
    EXPECT_EQ(run.prefs.findInt("omogucen1"), 6);
    EXPECT_EQ(screenOf(run).nivozaface, 6);
    EXPECT_EQ(run.prefs.findInt("zvezdica16"), 2);
    run.frame();
    EXPECT_EQ(run.prefs.findInt("omogucen1"), 7);
}

// With difficulty 5 the win has no valid place in the store. The stars must still appear and the
// next level button must still load a battle.
TEST(VictoryScreen, AnUnknownDifficultyStoresNothingButStillReveals) {
    SceneRun run;
    run.prefs.setInt("tezina", 5);
    run.prefs.setInt("nivo1", 3);
    run.load(1);
    // Taken after load, so anything the scene stores while starting does not count as a change by
    // the win.
    const auto before = run.prefs.all();
    win(run, "TriZvezdice");
    run.frame();
    EXPECT_EQ(run.prefs.all(), before);
    EXPECT_FALSE(run.any("DugmeFacebook")->activeSelf());
    EXPECT_TRUE(run.any("PrvaZvezdica")->activeSelf());
    run.tap(*run.find("DugmeNextLevel"));
    EXPECT_EQ(run.engine.sceneIndex(), 1);
    EXPECT_EQ(run.prefs.all(), before);
}

// A win without stars must not lower an earlier result: the stored 2 stays. Only a level without a
// result gets a 0.
TEST(VictoryScreen, NoStarsOnlyFillsAMissingKeyAndRevealsNothing) {
    SceneRun run;
    run.prefs.setInt("tezina", 3);
    run.prefs.setInt("nivo3", 4);
    run.prefs.setInt("omogucen3", 9);
    run.prefs.setInt("zvezdica34", 2);
    run.load(1);
    win(run, "Nijedna");
    EXPECT_EQ(run.prefs.findInt("zvezdica34"), 2);
    EXPECT_FALSE(run.any("PrvaZvezdica")->activeSelf());
    EXPECT_EQ(run.engine.timeScale(), 1.0f);

    SceneRun fresh;
    fresh.prefs.setInt("tezina", 3);
    fresh.prefs.setInt("nivo3", 5);
    fresh.prefs.setInt("omogucen3", 9);
    fresh.load(1);
    win(fresh, "Nijedna");
    // findInt gives an empty optional for a missing key, so this passes only if a 0 was really
    // stored.
    EXPECT_EQ(fresh.prefs.findInt("zvezdica35"), 0);
}

// Another copy of the game on the same store chose another difficulty and
// level while this battle ran: the win still counts for the level played
// here, and the next level goes on from it at its difficulty.
TEST(VictoryScreen, AWinCountsForTheLevelThisBattlePlayed) {
    SceneRun run;
    run.prefs.setInt("tezina", 1);
    run.prefs.setInt("nivo1", 3);
    run.prefs.setInt("omogucen1", 3);
    run.prefs.setInt("omogucen3", 1);
    run.load(1);
    // Changed after load, when the battle has already taken difficulty 1 and level 3. Reading the
    // store again at the win would credit level 1 of difficulty 3.
    run.prefs.setInt("tezina", 3);
    run.prefs.setInt("nivo1", 9);
    run.prefs.setInt("nivo3", 1);
    win(run, "TriZvezdice");
    EXPECT_EQ(run.prefs.findInt("zvezdica13"), 3);
    EXPECT_EQ(run.prefs.getInt("omogucen1"), 4);
    EXPECT_FALSE(run.prefs.findInt("zvezdica31").has_value());
    EXPECT_EQ(run.prefs.getInt("omogucen3"), 1);

    // Called directly, with no frame, so the values are checked as NextLevel leaves them. It must
    // also put the difficulty back from 3 to 1.
    screenOf(run).NextLevel();
    EXPECT_EQ(run.prefs.getInt("tezina"), 1);
    EXPECT_EQ(run.prefs.getInt("nivo1"), 4);
    EXPECT_EQ(run.prefs.getInt("nivo3"), 1);
}

TEST(VictoryScreen, LoginAndMilestoneMessages) {
    SceneRun run;
    run.prefs.setInt("tezina", 1);
    run.prefs.setInt("nivo1", 10);
    run.prefs.setInt("omogucen1", 11);
    run.load(1);
    win(run, "JednaZvezdica");
    // The win at level 10 does not set the milestone key by itself; it appears only after the
    // login and post messages.
    EXPECT_FALSE(run.prefs.hasKey("postovao10"));
    run.engine.send(run.find("HolderYouWon"), "Logovan", std::string("user"));
    run.engine.send(run.find("HolderYouWon"), "PostujNaFace");
    EXPECT_EQ(run.prefs.findInt("facebook"), 1);
    EXPECT_EQ(run.prefs.findInt("postovao10"), 1);
}

TEST(VideoCredit, AWatchedVideoOpensThePendingGateAndStartsTheNextLevel) {
    // All three messages must have the same result: the gate opens and the next level starts.
    for (const char* video : {"ZavrsenVideo", "Odgledan_Video", "Greska_Video"}) {
        SCOPED_TRACE(video);
        SceneRun run;
        run.prefs.setInt("tezina", 2);
        run.prefs.setInt("nivo2", 15);
        run.prefs.setInt("omogucen2", 15);
        run.load(1);
        goOnline(run);
        win(run, "TriZvezdice");
        EXPECT_EQ(run.prefs.findInt("rbvidea"), 2);
        run.frames(10);
        run.engine.send(run.find("Komunikacija_skripta"), video, std::string(""));
        // Both values are stored within the send, before any frame. The scene change follows in
        // the next frame, so the old screen is still there at this point.
        EXPECT_EQ(run.prefs.findInt("omogucen2"), 16);
        EXPECT_EQ(run.prefs.findInt("nivo2"), 16);
        EXPECT_EQ(run.engine.timeScale(), 1.0f);
        run.frame();
        EXPECT_EQ(run.engine.sceneIndex(), 1);
        EXPECT_EQ(run.find("HolderYouWon"), nullptr);
    }
}

TEST(VideoCredit, AShortArrayIsRejected) {
    // The argument must be an array with enough numbers. One number, an empty array, no argument
    // and a string must each leave the store alone and start no level.
    for (const eng::MessageArg& arg : {eng::MessageArg{std::vector<int>{1}}, eng::MessageArg{std::vector<int>{}},
                                       eng::MessageArg{}, eng::MessageArg{std::string("1,1")}}) {
        SceneRun run;
        run.prefs.setInt("tezina", 1);
        run.prefs.setInt("nivo1", 5);
        run.prefs.setInt("omogucen1", 5);
        run.load(1);
        goOnline(run);
        win(run, "TriZvezdice");
        const auto before = run.prefs.all();
        run.engine.send(run.find("HolderYouWon"), "OdgledaoVideo", arg);
        // A level start takes effect only in a frame, so without this one a wrongly accepted
        // argument could go unnoticed below.
        run.frame();
        EXPECT_EQ(run.prefs.all(), before);
        EXPECT_NE(run.find("HolderYouWon"), nullptr) << "no level started";
    }
}

TEST(WatchVideoOffer, ShowingItCreditsThePendingGate) {
    SceneRun run;
    run.prefs.setInt("tezina", 1);
    run.prefs.setInt("nivo1", 5);
    run.prefs.setInt("omogucen1", 5);
    run.load(1);
    goOnline(run);
    win(run, "DveZvezdice");
    // Activating the object is enough: the count and the level go to 6 inside this call, and the
    // next frame loads the new battle.
    run.any("PleaseWatchSkripta")->setActive(true);
    EXPECT_EQ(run.prefs.findInt("omogucen1"), 6);
    EXPECT_EQ(run.prefs.findInt("nivo1"), 6);
    run.frame();
    EXPECT_EQ(run.find("HolderYouWon"), nullptr);
}

TEST(WatchVideoOffer, WatchCreditsDontWatchAndBackKeyClose) {
    struct Case {
        const char* name;
        const char* button;  // null: the back key
        bool victoryShown;
    };
    // The back key case leaves the victory screen closed, because that screen answers the same key
    // by going to the menu.
    for (const Case& c : {Case{"watch", "WatchDugme", true}, Case{"don't watch", "DontWatch", true},
                          Case{"back key", nullptr, false}}) {
        SCOPED_TRACE(c.name);
        SceneRun run;
        run.prefs.setInt("tezina", 1);
        run.prefs.setInt("nivo1", 5);
        run.prefs.setInt("omogucen1", 5);
        run.load(1);
        goOnline(run);
        // Shown before the victory screen: its own credit reaches no one.
        run.any("PleaseWatchSkripta")->setActive(true);
        if (c.victoryShown) win(run, "TriZvezdice");
        run.frame();
        // Taken after the frame that runs the second check of the win, so later differences come
        // from the button or key alone.
        const auto before = run.prefs.all();
        eng::takeLogLines();
        if (c.button)
            run.press(run.screenPointOf(*run.find(c.button)));
        else
            run.key(eng::Key::Escape);
        ASSERT_EQ(run.engine.sceneIndex(), 1);
        if (std::string(c.name) == "watch") {
            EXPECT_EQ(run.prefs.findInt("omogucen1"), 6);
            EXPECT_EQ(run.find("HolderYouWon"), nullptr) << "the next level started";
            // Watching has replaced the scene, so the checks for a closed offer below do not
            // apply.
            continue;
        }
        EXPECT_EQ(run.find("PleaseWatchSkripta"), nullptr);
        const auto lines = eng::takeLogLines();
        // Both ways of closing write this line, the button as well as the key.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Please Watch Skripta -> ESCAPE"), lines.end());
        EXPECT_EQ(run.prefs.all(), before);
        if (c.victoryShown) {
            EXPECT_TRUE(screenOf(run).gates.at(1, 1)) << "the gate stays pending";
            EXPECT_NE(run.find("HolderYouWon"), nullptr);
        }
    }
}

}  // namespace
