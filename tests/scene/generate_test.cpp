// The quiz engine in the real battle scene: level set-up from the store, the
// questions on the board, the answer check and its scoring, the end of a won
// level, and the ways into the pause dialog.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/skripta_za_zvuke_glavna.hpp"
#include "battle/anim.hpp"
#include "battle/kolizija.hpp"
#include "battle/spawn_table.hpp"
#include "scene/battle_fixture.hpp"

namespace {

using namespace battle_test;

// One row of the level set-up table: the numbers put in the store, then what the quiz must hold
// after loading. In the rows below, the star limits grow with the right answers needed: level 23
// needs 19, so two stars lie above 190 (19 x 10) and three above 247 (19 x 13).
struct SetupCase {
    const char* what;
    std::map<std::string, int> store;
    int nivo, op, donja, gornja, potrebnotacnih, SkorZa2, SkorZa3;
    const char* background;
    bool logged;  // the store was not as the menu writes it
};

class LevelSetup : public ::testing::TestWithParam<SetupCase> {};

// Loads the battle over a store filled by hand and reads the quiz's fields back before any answer
// is given, so the values are those of set-up and the first question alone.
TEST_P(LevelSetup, ConfiguresTheLevelFromTheStore) {
    const SetupCase& c = GetParam();
    SceneRun run;
    for (const auto& [k, v] : c.store) run.prefs.setInt(k, v);
    // Time is stopped before the load, as a pause dialog leaves it, so that the time scale of 1
    // checked below can only come from the battle's own start.
    run.engine.setTimeScale(0);
    run.load(1);

    Fields f(quizOf(run));
    EXPECT_EQ(f.ints["nivo"], c.nivo);
    EXPECT_EQ(f.ints["koefzaoperaciju1"], c.op);
    EXPECT_EQ(f.ints["donjagranica"], c.donja);
    EXPECT_EQ(f.ints["gornjagranica"], c.gornja);
    EXPECT_EQ(f.ints["potrebnotacnih"], c.potrebnotacnih);
    EXPECT_EQ(f.ints["SkorZa2"], c.SkorZa2);
    EXPECT_EQ(f.ints["SkorZa3"], c.SkorZa3);
    EXPECT_EQ(f.objects["Pozadina"]->renderer()->texture, c.background);
    EXPECT_EQ(textOf(f.objects["poeni"]), "0");
    // The counter stands at 0 once the first question exists, so later tests read 1 as "one more
    // question since loading".
    EXPECT_EQ(f.ints["brojklikova"], 0) << "the first question has been made";
    EXPECT_EQ(run.engine.timeScale(), 1.0f);
    EXPECT_NE(rightButton(run), nullptr) << textOf(f.objects["jednacina"]);

    const auto lines = eng::takeLogLines();
    // rfind with position 0 matches only at the start of a line. The back key's line, "Generate ->
    // ESCAPE", has no colon after the name and so does not count as a complaint about the store.
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Generate:", 0) == 0;
    });
    EXPECT_EQ(logged, c.logged);
    // The zombie row is the one of the level played.
    EXPECT_EQ(static_cast<int>(battle::SkriptaZaZombije::zombiji.size()),
              battle::spawnCounts(c.nivo).total());
}

const std::map<std::string, int> kAllOn{{"oduzimanje", 1}, {"mnozenje", 1}, {"deljenje", 1}};
// Returns a copy of the first map in which entries of the second replace those of the same key.
// with(kAllOn, {{"mnozenje", 0}}) therefore turns multiplication off while the other two stay on,
// and kAllOn itself is left alone.
std::map<std::string, int> with(std::map<std::string, int> m, std::map<std::string, int> more) {
    for (auto& [k, v] : more) m[k] = v;
    return m;
}

// The level is read under the key of the stored difficulty: difficulty 2 reads "nivo2". An
// operation that is switched off gives way to another one, so level 21 without division and
// multiplication adds (1) and level 11 without multiplication subtracts (2). In the last three
// rows a missing difficulty, difficulty 4 and level 31 each fall back to level 1 and leave a log
// line, even where "nivo1" holds a valid 20.
INSTANTIATE_TEST_SUITE_P(
    Battle, LevelSetup,
    ::testing::Values(
        SetupCase{"level 1", with(kAllOn, {{"tezina", 1}, {"nivo1", 1}}), 1, 1, 0, 11, 10, 80, 100, "bg_schoolyard", false},
        SetupCase{"level 11 without multiplication", with(kAllOn, {{"tezina", 2}, {"nivo2", 11}, {"mnozenje", 0}}),
                  11, 2, 5, 22, 10, 90, 110, "bg_park", false},
        SetupCase{"level 21 without division and multiplication",
                  with(kAllOn, {{"tezina", 3}, {"nivo3", 21}, {"deljenje", 0}, {"mnozenje", 0}}), 21, 1, 10, 35, 10,
                  100, 130, "bg_street", false},
        SetupCase{"level 23", with(kAllOn, {{"tezina", 1}, {"nivo1", 23}}), 23, 1, 5, 22, 19, 190, 247, "bg_graveyard",
                  false},
        SetupCase{"level 26 without subtraction", with(kAllOn, {{"tezina", 2}, {"nivo2", 26}, {"oduzimanje", 0}}), 26,
                  1, 6, 25, 20, 200, 260, "bg_graveyard", false},
        SetupCase{"no difficulty stored", with(kAllOn, {{"nivo1", 20}}), 1, 1, 0, 11, 10, 80, 100, "bg_schoolyard", true},
        SetupCase{"difficulty 4", with(kAllOn, {{"tezina", 4}, {"nivo1", 20}}), 1, 1, 0, 11, 10, 80, 100,
                  "bg_schoolyard", true},
        SetupCase{"level 31 stored", with(kAllOn, {{"tezina", 1}, {"nivo1", 31}}), 1, 1, 0, 11, 10, 80, 100,
                  "bg_schoolyard", true}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, and the
        // names must differ. "level 1" becomes "level_1". The cast to unsigned char is needed
        // because isalnum is undefined for negative values.
        std::string n = info.param.what;
        std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return n;
    });

// A question fixed by its random draws. In a range the second number is exclusive: level 1 has
// operands from 0 to 11 and asks for {0, 12}. pozGenerisanogResenja counts from 0 and is the place
// of the right answer among the three, so answers[pozGenerisanogResenja] is rezultat as text.
struct DrawCase {
    int nivo;
    std::vector<int> draws;
    std::vector<std::pair<int, int>> ranges;  // asked of the random source, in order
    const char* jednacina;
    std::array<const char*, 3> answers;
    int pozGenerisanogResenja, rezultat, greska1, greska2;
};

// Pins the order and the ranges of the draws as well as the question they lead to. Adding,
// dropping or swapping a draw in the quiz shifts every queued value after it and fails here. In
// the division row, a drawn 0 raised to 1 and a second number of 3 give the dividend 1 x 3 = 3,
// shown as 3 ÷ 3 with the answer 1.
TEST(Generisi, ShowsTheQuestionDrawnInTheStatedOrder) {
    const DrawCase cases[] = {
        // a = 7, b = 9 capped to 2; c = 1 picks r - 2 and r + 2; p = 1.
        {1, {7, 9, 2, 1, 0, 4, 1}, {{0, 12}, {0, 12}, {0, 3}, {0, 3}, {0, 2}, {3, 5}, {0, 3}}, "7 + 2",
         {"7", "9", "11"}, 1, 9, 1, 2},
        // a = 3, b = 12 capped to 4; offsets from the smaller operand; c = 2 takes both below; p = 2.
        {24, {3, 12, 4, 2, 2}, {{2, 13}, {2, 13}, {2, 5}, {0, 3}, {0, 3}}, "3 x 4", {"6", "9", "12"}, 2, 12, 3, 6},
        // Division: a = 0 becomes 1; the dividend is a multiple of the divisor; c = 0 both above.
        {21, {0, 5, 3, 0, 0}, {{1, 13}, {1, 13}, {1, 4}, {0, 3}, {0, 3}}, "3 \xC3\xB7 3", {"1", "2", "3"}, 0, 1, 1, 2},
    };
    for (const DrawCase& c : cases) {
        SceneRun run;
        storeLevel(run.prefs, 1, c.nivo);
        // The draws must be queued before the load, since loading already makes the first
        // question.
        for (int d : c.draws) run.engine.random().queue(d);
        run.load(1);
        const auto calls = run.engine.random().calls();
        // The scene may draw more numbers after the question, so only the first ones are compared.
        // The assertion also keeps the loop below from reading past the end of the calls.
        ASSERT_GE(calls.size(), c.ranges.size());
        for (std::size_t i = 0; i < c.ranges.size(); ++i) {
            EXPECT_EQ(calls[i].min, c.ranges[i].first) << "level " << c.nivo << " draw " << i;
            EXPECT_EQ(calls[i].max, c.ranges[i].second) << "level " << c.nivo << " draw " << i;
        }
        quiz::Generate& g = quizOf(run);
        EXPECT_EQ(textOf(g.jednacina), c.jednacina);
        EXPECT_EQ(textOf(g.rez1tekst), c.answers[0]);
        EXPECT_EQ(textOf(g.rez2tekst), c.answers[1]);
        EXPECT_EQ(textOf(g.rez3tekst), c.answers[2]);
        EXPECT_EQ(g.pozGenerisanogResenja, c.pozGenerisanogResenja);
        EXPECT_EQ(g.rezultat, c.rezultat);
        EXPECT_EQ(g.greska1, c.greska1);
        EXPECT_EQ(g.greska2, c.greska2);
    }
}

// Coming back from the pause replaces the question, so the player cannot study it while time
// stands still, but neither the operation nor the answer timer changes.
TEST(Generisi, ResumeFromPauseMakesAFreshQuestionOnly) {
    SceneRun run;
    storeLevel(run.prefs, 2, 26);  // subtraction on: every re-choice of the operation draws from {1, 2}
    run.load(1);
    run.seconds(1.0);
    quiz::Generate& g = quizOf(run);
    const float vreme = g.vreme;
    const int op = g.koefzaoperaciju1;
    // Drops the draws made so far, leaving only those caused by the message below.
    run.engine.random().takeCalls();

    EXPECT_TRUE(run.engine.send(run.any("Generate"), "IzPauzeDaGenerise"));
    const auto calls = run.engine.random().takeCalls();
    ASSERT_FALSE(calls.empty());
    // A choice of operation would ask from 1 upwards, while the operands start at the level's
    // lower bound, which is above 1 here (6 when adding). The first draw's minimum therefore tells
    // the two apart.
    EXPECT_EQ(calls.front().min, g.donjagranica) << "no new operation before the operands";
    EXPECT_EQ(g.brojklikova, 1);
    EXPECT_EQ(g.vreme, vreme) << "the answer timer keeps running";
    EXPECT_EQ(g.koefzaoperaciju1, op);
    EXPECT_NE(rightButton(run), nullptr);
}

// Each round empties the record of draws, queues a 2 and answers once the board takes taps. The 2
// must be the next value drawn after the tap, so it reaches the choice of operation only if
// nothing else draws in between.
TEST(Generisi, LevelsFrom26ChooseTheOperationBeforeEveryNewQuestion) {
    SceneRun run;
    storeLevel(run.prefs, 1, 27, true, false, false);  // multiplication off, subtraction on: draw from {1, 2}
    run.load(1);
    for (bool right : {true, false, true}) {
        ASSERT_TRUE(untilGateOpens(run));
        run.engine.random().takeCalls();
        run.engine.random().queue(2);  // subtraction
        run.tap(right ? *rightButton(run) : *wrongButton(run));
        ASSERT_TRUE(untilGateOpens(run));
        const auto calls = run.engine.random().takeCalls();
        // The choice of operation is recognised by its range, {1, 3} with 3 exclusive, wherever it
        // stands in the list, so draws made for other purposes do not disturb the search.
        const auto first = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.min == 1 && c.max == 3; });
        ASSERT_NE(first, calls.end()) << (right ? "after a right answer" : "after a wrong answer");
        EXPECT_EQ(first->value, 2);
        EXPECT_EQ(quizOf(run).koefzaoperaciju1, 2);
        EXPECT_EQ(quizOf(run).donjagranica, 5);
        EXPECT_EQ(quizOf(run).gornjagranica, 27);
    }
}

// Frames of 1/64 s keep every game time exact, so the score bands can be
// checked right at their edges.
constexpr double kStep = 1.0 / 64.0;

TEST(AnswerCheck, ScoresByAnswerTimeAtTheBandEdges) {
    // The pairs sit on both sides of each band's edge. An edge belongs to the slower band: 63/64 s
    // still earns 15 points, exactly 1 s (64/64) earns 12. The other whole edges are 1.5 s (96), 2
    // s (128), 3 s (192) and 5 s (320); the first lies between 25/64 and 26/64 s.
    const std::pair<int, int> cases[] = {  // {sixty-fourths of a second until the release, points}
        {25, 20}, {26, 15}, {63, 15}, {64, 12}, {95, 12}, {96, 8},
        {127, 8}, {128, 5}, {191, 5}, {192, 3}, {319, 3}, {320, 1},
    };
    for (auto [n, points] : cases) {
        SceneRun run;
        storeLevel(run.prefs, 1, 1);
        // The scene is loaded by hand so that its very first frame, too, lasts kStep.
        run.engine.loadScene(1);
        run.engine.applyPendingLoad();
        run.frame({}, kStep);
        // The release must come n frames after the first one: n - 2 idle frames, one for the press
        // and one for the release. For n = 25 that is 23 + 1 + 1, or 25/64 s.
        for (int i = 0; i < n - 2; ++i) run.frame({}, kStep);
        eng::GameObject* b = rightButton(run);
        ASSERT_NE(b, nullptr);
        eng::InputState in;
        in.pointer = run.screenPointOf(*b);
        in.pointerDown = in.pointerHeld = true;
        run.frame(in, kStep);
        in.pointerDown = in.pointerHeld = false;
        in.pointerUp = true;
        run.frame(in, kStep);
        quiz::Generate& g = quizOf(run);
        EXPECT_EQ(g.skor, points) << n << "/64 s";
        EXPECT_EQ(textOf(g.poeni), std::to_string(points));
        EXPECT_EQ(textOf(g.highscore), std::to_string(points));
    }
}

// Follows a right answer from the tap to the next question: points, the board going down, the
// throw, the closed gate (dozvola) and the timer's restart. Half a second plus the tap's frames
// falls in the band from about 0.4 s to 1 s, hence the 15 points.
TEST(AnswerCheck, RightAnswerThrowsAndBringsTheNextQuestion) {
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.prefs.setString("jezik", "local_sr");  // the board's words in the Serbian table
    run.load(1);
    quiz::Generate& g = quizOf(run);
    run.seconds(0.5);
    run.tap(*rightButton(run));
    EXPECT_EQ(g.brTacnihOdgovora, 1);
    EXPECT_EQ(g.skor, 15);
    EXPECT_EQ(textOf(g.tacnonetacno), "Tacno");
    EXPECT_FALSE(g.dozvola);
    EXPECT_TRUE(g.HolderZaTablu->animation()->isPlaying("nadole"));
    // Counts the active objects that carry a Kolizija, which here stand for things in flight.
    // Inactive ones are left out.
    auto flying = [&] {
        int n = 0;
        run.engine.scene().forEach([&](eng::GameObject& o) {
            if (o.getBehaviour<battle::Kolizija>() && o.activeSelf()) ++n;
        });
        return n;
    };
    // A pencil leaves the bow 0.3 s after the answer.
    if (flying() == 0) run.seconds(0.35);
    EXPECT_EQ(flying(), 1);

    // Taps while the check runs are ignored, the pause button's too.
    run.tap(*wrongButton(run));
    run.tap(*g.dugmepauza);
    // A count still at 1 and a hidden pause dialog show that both taps fell on a closed gate.
    EXPECT_EQ(g.brTacnihOdgovora, 1);
    EXPECT_FALSE(g.HolderPauza->activeSelf());
    ASSERT_TRUE(untilGateOpens(run));
    // vreme is the game time at which the timing began, not a duration, so it equals the clock in
    // the frame where the new question is ready.
    EXPECT_FLOAT_EQ(g.vreme, static_cast<float>(run.engine.time().time)) << "the timer restarts with the new question";
}

// A wrong answer leaves score and count alone but keeps the old starting time, so the wait for the
// next question is charged to the next right answer.
TEST(AnswerCheck, WrongAnswerCostsTimeNeverPoints) {
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.prefs.setString("jezik", "local_sr");
    run.load(1);
    quiz::Generate& g = quizOf(run);
    const float vreme = g.vreme;
    run.seconds(0.2);
    run.tap(*wrongButton(run));
    EXPECT_EQ(textOf(g.tacnonetacno), "NEZNALICEEEE!!!");
    EXPECT_TRUE(g.HolderZaTablu->animation()->isPlaying("nagore"));
    EXPECT_TRUE(g.Klik->getBehaviour<battle::Anim>()->netacnobool);
    EXPECT_TRUE(audioOf(run, "netacnozvuk").isPlaying());
    EXPECT_EQ(g.skor, 0);
    EXPECT_EQ(g.brTacnihOdgovora, 0);

    const int before = g.brojklikova;
    // Stops just short of the 1.5 s wait. The small gap leaves room for the frames the tap itself
    // has used.
    run.seconds(1.45);
    EXPECT_EQ(g.brojklikova, before) << "the new question waits 1.5 s";
    ASSERT_TRUE(untilGateOpens(run));
    EXPECT_EQ(g.brojklikova, before + 1);
    EXPECT_EQ(g.vreme, vreme) << "a wrong answer does not restart the timer";
    // 0.2 s + the taps + 1.5 s + the board's 0.5 s: the next right answer counts all of it.
    run.tap(*rightButton(run));
    // The 2.2 s and the taps' frames fall between 2 s and 3 s, which earns 5 points. A restarted
    // timer would have given a far higher score.
    EXPECT_EQ(g.skor, 5);
}

// Sets the quiz one answer short of the goal, wins with a real tap and follows the end: the board
// goes, the score is stored, the gate stays shut and the victory screen comes after a delay.
TEST(AnswerCheck, TheWinningAnswerEndsTheLevel) {
    SceneRun run;
    storeLevel(run.prefs, 2, 7);
    run.prefs.setInt("high7", 999);
    run.load(1);
    // The listener is added while the victory screen is still hidden, so it is in place for the
    // message sent when the screen appears.
    auto& heard = run.any("HolderYouWon")->addBehaviour<Heard>();
    quiz::Generate& g = quizOf(run);
    g.brTacnihOdgovora = g.potrebnotacnih - 1;
    g.skor = g.highskor = 40;
    run.tap(*rightButton(run));  // 20 points more
    EXPECT_FALSE(g.HolderZaTablu->activeSelf());
    // 40 points plus 20 for a quick answer make 60, which replaces the 999 stored before: the
    // larger old value is not kept.
    EXPECT_EQ(run.prefs.getInt("high7"), 60);
    EXPECT_FALSE(g.dozvola) << "after a win the gate stays closed";
    // The button is still the topmost thing under the finger, so it is the closed gate, and no
    // cover, that makes the next tap do nothing.
    EXPECT_EQ(run.engine.raycast(run.screenPointOf(*g.dugmepauza)), g.dugmepauza);
    run.tap(*g.dugmepauza);
    EXPECT_FALSE(g.HolderPauza->activeSelf());

    // The victory screen waits for the last zombie's fall, whose length is read from its clip, and
    // then for kPosleZadnjeg. The two steps below look shortly before and shortly after that
    // moment, so a change to the clip needs no change here.
    const float fall = battle::SkriptaZaZombije::zombiji.back()->child(0)->animation()->defaultClip()->length;
    run.seconds(fall + quiz::Generate::kPosleZadnjeg - 0.1);
    EXPECT_FALSE(run.any("HolderYouWon")->activeSelf());
    run.seconds(0.15);
    EXPECT_TRUE(run.any("HolderYouWon")->activeSelf());
    EXPECT_EQ(heard.names, (std::vector<std::string>{"JednaZvezdica"}));
}

// A score equal to a limit does not reach the next star: 80 gives one star and 81 two, 100 still
// two and 101 three. ZaZvezdice works from the current score, so one scene serves all four cases.
TEST(AnswerCheck, StarsByScoreAreStrict) {
    SceneRun run;
    storeLevel(run.prefs, 1, 1);  // two stars above 80, three above 100
    run.load(1);
    eng::GameObject* won = run.any("HolderYouWon");
    won->setActive(true);
    auto& heard = won->addBehaviour<Heard>();
    quiz::Generate& g = quizOf(run);
    for (int skor : {80, 81, 100, 101}) {
        g.skor = skor;
        g.ZaZvezdice();
    }
    EXPECT_EQ(heard.names,
              (std::vector<std::string>{"JednaZvezdica", "DveZvezdice", "DveZvezdice", "TriZvezdice"}));
}

// The ways to open the pause dialog. The two taps also silence the weapon's sound; the back key
// and the application's pause leave it playing.
enum class Way { PauseButton, TouchArea, BackKey, AppPause };

TEST(AnswerCheck, PauseButtonBackKeyAndApplicationPauseOpenThePauseDialog) {
    struct Case {
        Way way;
        bool stopsWeaponSound;
    };
    for (Case c : {Case{Way::PauseButton, true}, Case{Way::TouchArea, true}, Case{Way::BackKey, false},
                   Case{Way::AppPause, false}}) {
        SceneRun run;
        storeLevel(run.prefs, 1, 1);
        run.load(1);
        quiz::Generate& g = quizOf(run);
        eng::AudioSource& weapon = audioOf(run, "zvukzaSestarILenjire4");
        // The sound has to be playing first, or its silence afterwards would prove nothing.
        weapon.play();
        eng::takeLogLines();
        switch (c.way) {
            case Way::PauseButton: run.tap(*g.dugmepauza); break;
            case Way::TouchArea: {
                const eng::Vec2 icon = run.screenPointOf(*g.dugmepauza);
                // Screen y grows downwards. The point misses the icon's centre by 60 but must
                // still open the dialog, since the area that takes touches is larger than the
                // picture.
                run.tap(eng::Vec2{icon.x, icon.y + 60});  // just below the icon
                break;
            }
            case Way::BackKey: run.key(eng::Key::Escape); break;
            case Way::AppPause: {
                eng::FrameInput f;
                f.applicationPause = true;
                run.engine.frame(f);
                break;
            }
        }
        EXPECT_TRUE(g.HolderPauza->activeSelf());
        EXPECT_EQ(run.engine.timeScale(), 0.0f);
        EXPECT_EQ(weapon.isPlaying(), !c.stopsWeaponSound);
        const auto lines = eng::takeLogLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Generate -> ESCAPE"), c.way == Way::BackKey ? 1 : 0);
    }
}

TEST(AnswerCheck, ApplicationPauseInTheBattlesFirstFrameKeepsItFrozen) {
    // The page hidden while the level was loading: the pause reaches the
    // battle in the frame its behaviours start in. The level's set-up must
    // not start the clock again under the pause dialog.
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.engine.loadScene(1);
    run.engine.applyPendingLoad();
    eng::FrameInput f;
    f.dt = 1.0 / 60.0;
    f.applicationPause = true;
    run.engine.frame(f);
    ASSERT_TRUE(run.any("HolderPauza")->activeSelf());
    EXPECT_EQ(run.engine.timeScale(), 0.0f);
    run.frames(5);
    EXPECT_TRUE(run.any("HolderPauza")->activeSelf());
    EXPECT_EQ(run.engine.timeScale(), 0.0f);
    // The board's first question was still made.
    EXPECT_NE(rightButton(run), nullptr);
}

// Tries the back key and the application's pause over each screen and, with the empty name, over
// the bare battle. Only there may the quiz open its pause dialog.
TEST(AnswerCheck, BackKeyAndApplicationPauseLeaveShownScreensAlone) {
    // Each screen's own behaviour answers the back key (the victory and defeat
    // screens even leave the battle), so for the back key only the quiz's own
    // reaction, its log line, is looked at.
    for (const char* screen : {"HolderYouWon", "YouLost", "HolderQuit", "HolderPauza", ""}) {
        for (bool appPause : {false, true}) {
            SceneRun run;
            storeLevel(run.prefs, 1, 1);
            run.load(1);
            // While an answer is being checked the back key still works.
            run.tap(*rightButton(run));
            if (*screen) run.any(screen)->setActive(true);
            // Showing a screen may have stopped time. It is set running again so that the 0
            // checked at the end comes from the pause dialog opening.
            run.engine.setTimeScale(1);
            eng::takeLogLines();
            // The empty name stands for no screen shown, the one case in which the dialog must
            // open.
            const bool opens = *screen == '\0';
            if (appPause) {
                eng::FrameInput f;
                // Setting false is not the same as leaving the field unset: ordinary frames, which
                // say nothing about a pause, open no dialog.
                f.applicationPause = false;  // a resume is handled the same way
                run.engine.frame(f);
                // When HolderPauza is itself the screen shown it simply stays active, so it is
                // expected here although nothing opened it.
                EXPECT_EQ(run.any("HolderPauza")->activeSelf(), opens || std::string_view(screen) == "HolderPauza")
                    << screen;
            } else {
                run.key(eng::Key::Escape);
                const auto lines = eng::takeLogLines();
                EXPECT_EQ(std::count(lines.begin(), lines.end(), "Generate -> ESCAPE"), opens ? 1 : 0) << screen;
            }
            if (opens) {
                EXPECT_TRUE(run.any("HolderPauza")->activeSelf());
                EXPECT_EQ(run.engine.timeScale(), 0.0f);
            }
        }
    }
}

// When a pointer release and the back key's release arrive in one frame, the quiz handles the
// pointer and drops the key, even if the pointer hits nothing. The dialog stays closed and time
// keeps running.
TEST(AnswerCheck, BackKeyInTheFrameOfAReleaseIsIgnored) {
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.load(1);
    eng::InputState in;
    in.pointerUp = true;
    in.pointer = {5, 1075};  // the ground: nothing to hit there
    in.keysUp.push_back(eng::Key::Escape);
    run.frame(in);
    EXPECT_FALSE(quizOf(run).HolderPauza->activeSelf());
    EXPECT_EQ(run.engine.timeScale(), 1.0f);
}

}  // namespace
