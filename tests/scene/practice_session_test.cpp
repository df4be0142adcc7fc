// A practice session as a child plays it: Practice on the menu opens the
// battle, the questions and their wrong choices come from the practice
// order (the placement quiz first, its answers kept as placement, then
// practice), zombies at the hero never end it, it stops when the parents'
// minutes are played, shows its end screen and goes back to the menu; no key
// of the levels changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "practice/fact_sets.hpp"
#include "practice/practice_battle.hpp"
#include "practice/wrong_answers.hpp"
#include "scene/battle_fixture.hpp"
#include "state/answers.hpp"

namespace battle_test {
namespace {

constexpr std::int64_t kNow = 1'798'020'000'000;

// The keys of the levels, with values a child who has played a while has.
const std::map<std::string, int> kLevelKeys = {
    {"nivo2", 6}, {"omogucen2", 7}, {"zvezdica21", 3}, {"zvezdica26", 1}, {"high6", 41}, {"high1", 77}, {"rbvidea", 1},
};

void storeChild(SceneRun& run) {
    storeLevel(run.prefs, 2, 6);
    run.prefs.setInt("prvi", 1);  // not a first run: the menu writes no defaults
    for (const auto& [k, v] : kLevelKeys) run.prefs.setInt(k, v);
    run.engine.device().fixedTime = eng::WallTime{kNow, 60};
}

// Opens the menu and taps its Practice button, as the child does.
void practiseFromMenu(SceneRun& run) {
    run.load(0);
    run.frames(2);
    run.tap(*run.find("DugmePractice"));
    run.engine.applyPendingLoad();
    run.frame();
}

std::optional<learning::Fact> boardFact(SceneRun& run) {
    const auto& g = quizOf(run);
    std::istringstream in(textOf(g.jednacina));
    int x = 0, y = 0;
    std::string op;
    if (!(in >> x >> op >> y)) return std::nullopt;
    const int o = op == "+" ? 1 : op == "-" ? 2 : op == "x" ? 3 : 4;
    state::AnswerRecord a;
    a.op = o;
    a.x = x;
    a.y = y;
    return learning::factOf(a);
}

TEST(PracticeBattle, PlaysThePracticeOrderRecordsPracticeAndLeavesTheLevelsAlone) {
    SceneRun run(11);
    storeChild(run);
    practiseFromMenu(run);
    ASSERT_TRUE(practice::practiceRequested());
    ASSERT_NE(run.find("PracticeBattle"), nullptr);
    const auto& g = quizOf(run);

    // The first question is the one a session of the same program, history
    // and clock asks first: the placement of the program's first operation.
    const state::PracticeProgram program = state::readProgram(run.prefs);
    practice::Session same(program, {}, {kNow, 60});
    ASSERT_EQ(boardFact(run), same.next());
    EXPECT_EQ(same.phase(), practice::Phase::Placement);

    std::vector<learning::Fact> asked;
    std::vector<int> missedAt;
    const eng::GameObject* lost = run.any("YouLost");
    const eng::GameObject* end = run.any("HolderPractice");
    while (!end->activeSelf() && run.engine.time().time < 400) {
        ASSERT_FALSE(lost->activeSelf()) << "a defeat after " << asked.size() << " answers";
        if (!g.dozvola || !g.HolderZaTablu->activeSelf()) {
            run.frame();
            continue;
        }
        const std::optional<learning::Fact> f = boardFact(run);
        ASSERT_TRUE(f);
        EXPECT_TRUE(practice::inSet(*f, program.facts) &&
                    std::count(program.operations.begin(), program.operations.end(), f->op) == 1)
            << learning::factText(*f) << " is not in the child's program";
        // The two wrong choices are mistakes of this very fact, never its answer.
        const std::vector<int> mistakes = practice::mistakesOf(*f);
        std::set<int> shown;
        int right = 0;
        for (const eng::GameObject* t : {g.rez1tekst, g.rez2tekst, g.rez3tekst}) {
            const int v = std::stoi(textOf(t));
            shown.insert(v);
            if (v == learning::answerOf(*f)) {
                ++right;
                continue;
            }
            EXPECT_TRUE(std::find(mistakes.begin(), mistakes.end(), v) != mistakes.end())
                << v << " for " << learning::factText(*f);
        }
        EXPECT_EQ(right, 1) << learning::factText(*f);
        EXPECT_EQ(shown.size(), 3u) << learning::factText(*f);
        asked.push_back(*f);
        // Slow enough for the zombies to reach the hero now and then; every
        // fifth answer is wrong.
        run.seconds(2.5);
        const bool miss = asked.size() % 5 == 0;
        if (miss) missedAt.push_back(static_cast<int>(asked.size()) - 1);
        run.tap(*(miss ? wrongButton(run) : rightButton(run)));
    }
    ASSERT_TRUE(end->activeSelf());
    EXPECT_GT(asked.size(), 40u) << "no count of answers ends it before the minutes";
    EXPECT_FALSE(g.HolderZaTablu->activeSelf());

    for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_FALSE(asked[i] == asked[i - 1]) << "twice at " << i;

    const std::vector<state::AnswerRecord> history = state::answersIn(run.engine.history());
    ASSERT_EQ(history.size(), asked.size());
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.front().mode, state::AnswerMode::Placement);
    EXPECT_EQ(history.back().mode, state::AnswerMode::Practice);
    // An operation is placed before it is practised (the next one may open
    // in the same session, with its own placement).
    std::set<int> practisedOps;
    for (std::size_t i = 0; i < history.size(); ++i) {
        if (history[i].mode == state::AnswerMode::Practice)
            practisedOps.insert(history[i].op);
        else
            EXPECT_FALSE(practisedOps.count(history[i].op)) << "a placement answer after practice, at " << i;
    }
    // A missed fact of practice came back after 2 to 4 other questions,
    // unless it was asked as often as a session allows.
    for (int at : missedAt) {
        if (at + 5 >= static_cast<int>(asked.size())) continue;
        if (std::count(asked.begin(), asked.begin() + at + 1, asked[static_cast<std::size_t>(at)]) >= 5) continue;
        if (history.size() > static_cast<std::size_t>(at) &&
            history[static_cast<std::size_t>(at)].mode != state::AnswerMode::Practice)
            continue;
        const auto from = asked.begin() + at + 3, to = asked.begin() + at + 6;
        EXPECT_TRUE(std::find(from, to, asked[static_cast<std::size_t>(at)]) != to)
            << learning::factText(asked[static_cast<std::size_t>(at)]) << " missed at " << at;
    }
    for (const auto& [k, v] : kLevelKeys) EXPECT_EQ(run.prefs.getInt(k), v) << k;

    // The end screen counts the different facts practised.
    std::set<learning::Fact> different(asked.begin(), asked.end());
    const auto& pb = *run.any("PracticeBattle")->getBehaviour<practice::PracticeBattle>();
    EXPECT_EQ(textOf(pb.practisedLine), "Facts practised: " + std::to_string(different.size()));
    // A first session makes nothing fluent (that takes two days): it names
    // the facts that got stronger instead (see practice_end_test).
    EXPECT_EQ(pb.run()->factsNewlyFluent(), 0);
    EXPECT_EQ(textOf(pb.fluentLine).rfind("Stronger: ", 0), 0u) << textOf(pb.fluentLine);
    EXPECT_FALSE(textOf(pb.praiseLine).empty());

    run.tap(*pb.DugmeMeni);
    run.engine.applyPendingLoad();
    run.frame();
    EXPECT_NE(run.find("DugmePractice"), nullptr);
    EXPECT_FALSE(practice::practiceRequested());
}

// The parents' minutes end a session of slow answers; an unknown stored
// value counts as 5 minutes.
TEST(PracticeBattle, EndsWhenTheParentsMinutesArePlayed) {
    struct Case {
        std::optional<int> stored;
        double seconds;
    };
    for (const Case c : {Case{3, 180}, Case{7, 300}, Case{std::nullopt, 300}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "unset");
        SceneRun run(5);
        storeChild(run);
        if (c.stored) run.prefs.setInt("vezbaMinuta", *c.stored);
        practiseFromMenu(run);
        const auto& g = quizOf(run);
        const eng::GameObject* end = run.any("HolderPractice");
        const double began = run.engine.time().time;
        double lastAnswer = began;
        bool reached = false;  // a zombie got to the hero
        while (!end->activeSelf() && run.engine.time().time < began + 700) {
            if (!g.dozvola || !g.HolderZaTablu->activeSelf()) {
                run.frame();
                continue;
            }
            for (int i = 0; i < 9 * 60; ++i) {
                run.frame();
                reached = reached || secondsToSpare() == 0;
            }
            lastAnswer = run.engine.time().time;
            run.tap(*rightButton(run));
        }
        ASSERT_TRUE(end->activeSelf());
        EXPECT_GE(lastAnswer - began, c.seconds - 12);
        EXPECT_LE(lastAnswer - began, c.seconds + 12);
        // They got there and were thrown back: no defeat.
        EXPECT_TRUE(reached);
        EXPECT_FALSE(run.any("YouLost")->activeSelf());
    }
}

// A program changed while the session plays (a parent in another window)
// ends it at once, back on the menu; its answers stay in the history and
// nothing is reported done for a program no longer chosen.
TEST(PracticeBattle, AProgramChangedDuringTheSessionEndsItKeepingItsAnswers) {
    SceneRun run(3);
    storeChild(run);
    practiseFromMenu(run);
    const auto& g = quizOf(run);
    int given = 0;
    for (int guard = 0; given < 3 && guard < 2000; ++guard) {
        if (!g.dozvola || !g.HolderZaTablu->activeSelf()) {
            run.frame();
            continue;
        }
        run.seconds(1);
        run.tap(*rightButton(run));
        ++given;
    }
    ASSERT_EQ(given, 3);
    run.prefs.setString("practiceOperations", "3,4");
    run.frames(2);
    run.engine.applyPendingLoad();
    run.frame();
    EXPECT_NE(run.find("DugmePractice"), nullptr) << "back on the menu";
    EXPECT_FALSE(practice::practiceRequested());
    EXPECT_EQ(state::answersIn(run.engine.history()).size(), 3u);
    EXPECT_FALSE(run.prefs.hasKey("practiceDone"));
    EXPECT_EQ(run.prefs.getString("practiceOperations"), "3,4");
}

// A miss in practice teaches: the board stays with the right answer in its
// equation, read aloud in place of the verdict, for kRightAnswerShown, and
// then the session goes on; the bar of the time left shortens as it plays.
TEST(PracticeBattle, AMissShowsTheRightAnswerAndTheBarShowsTheTimeLeft) {
    SceneRun run(4);
    eng::SpeechRecorder voice;
    run.engine.setSpeech(voice);
    storeChild(run);
    run.prefs.setInt("glasno", 1);
    run.prefs.setInt("zvuk", 1);
    practiseFromMenu(run);
    const auto& g = quizOf(run);
    const auto& pb = *run.any("PracticeBattle")->getBehaviour<practice::PracticeBattle>();
    ASSERT_TRUE(pb.TimeBar && pb.TimeLeft);
    const float full = pb.TimeBar->renderer()->size.x;
    for (int guard = 0; guard < 600 && !g.dozvola; ++guard) run.frame();
    EXPECT_NEAR(pb.TimeLeft->renderer()->size.x, full, full * 0.02f) << "a whole session left";

    const std::optional<learning::Fact> f = boardFact(run);
    ASSERT_TRUE(f);
    const std::string shown = textOf(g.jednacina);
    voice.takeSpoken();
    run.seconds(20);  // a slow miss
    run.tap(*wrongButton(run));
    run.seconds(1);
    EXPECT_EQ(textOf(g.jednacina), shown + " = " + std::to_string(learning::answerOf(*f)));
    EXPECT_TRUE(g.HolderZaTablu->activeSelf());
    std::vector<std::string> said;
    for (const auto& u : voice.takeSpoken()) said.push_back(u.text);
    EXPECT_EQ(said, std::vector<std::string>{shown + " = " + std::to_string(learning::answerOf(*f))})
        << "the answer is said, not the verdict";
    run.seconds(quiz::Generate::kRightAnswerShown - 1.2);
    EXPECT_EQ(textOf(g.jednacina), shown + " = " + std::to_string(learning::answerOf(*f))) << "still there to read";
    for (int guard = 0; guard < 600 && !g.dozvola; ++guard) run.frame();
    EXPECT_TRUE(g.dozvola) << "the session goes on";
    EXPECT_EQ(textOf(g.jednacina).find('='), std::string::npos) << "a new question";
    const float left = pb.TimeLeft->renderer()->size.x;
    EXPECT_LT(left, full * (1 - 24.0f / 300)) << "the bar shortened with the time played";
    EXPECT_GT(left, full * 0.5f);
}

}  // namespace
}  // namespace battle_test
