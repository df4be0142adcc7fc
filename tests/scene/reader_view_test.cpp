// What a screen reader is told of each screen, from the real scenes: every
// button a tap reaches, in Tab's order, with a label; switches and choices
// with their state as the screen shows it; picture-only buttons named in the
// child's language; Arabic labels as written; the board and its verdict;
// a press from outside presses the button as a tap does, and the view stays
// equal while nothing changes. The texts a child reads come too: the
// screen's title, a dialog with its title or question and nothing of what
// its curtain hides, the other lines in reading order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "eng/resources.hpp"
#include "menus/reader_texts.hpp"
#include "menus/reader_view.hpp"
#include "menus/who_is_playing.hpp"
#include "localization/position_texts.hpp"
#include "progress/progress_texts.hpp"
#include "progress/parent_gate.hpp"
#include "quiz/generate.hpp"
#include "children_run.hpp"
#include "menu_support.hpp"
#include "support/scene_fixture.hpp"

namespace {

using menus::ReaderRole;
using testing_support::SceneRun;

class ReaderViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* k : {"prvi", "oduzimanje", "mnozenje", "deljenje", "omogucen1", "omogucen2", "omogucen3",
                              "nivo1", "nivo2", "nivo3", "zvuk", "music", "vibr", "tezina"})
            run.prefs.setInt(k, 1);
        run.prefs.setInt("omogucen1", 12);
        run.prefs.setInt("vibr", 0);  // one switch off
        run.prefs.setString("jezik", "local_en");
        run.prefs.setString("prviUlaz", "aaa");
    }

    menus::ReaderView view() { return menus::describeScreen(run.engine, words); }

    // Label -> button of the view now.
    std::map<std::string, menus::ReaderButton> byLabel() {
        std::map<std::string, menus::ReaderButton> out;
        for (const auto& b : view().buttons) out[b.label] = b;
        return out;
    }

    void tap(const char* name) {
        eng::GameObject* o = run.find(name);
        ASSERT_NE(o, nullptr) << name;
        run.tap(*o);
        run.seconds(1.5);
    }

    void expectEveryButtonLabelled(const std::string& screen) {
        const menus::ReaderView v = view();
        EXPECT_FALSE(v.buttons.empty()) << screen;
        for (const auto& b : v.buttons) EXPECT_FALSE(b.label.empty()) << screen << ": " << b.object->name();
    }

    SceneRun run;
    menus::ReaderWords words;
};

TEST_F(ReaderViewTest, MenuScreensNameTheirButtonsAndSwitchesInTabOrder) {
    run.load(0);
    run.seconds(1.5);
    std::vector<std::string> labels;
    for (const auto& b : view().buttons) labels.push_back(b.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Play", "Settings", "Practice"}));
    // The keyboard's Tab goes through them in the same order.
    const menus::ReaderView v = view();
    auto tabKey = [&] {
        eng::InputState in;
        in.keysDown.push_back(eng::Key::Tab);
        run.frame(in);
        run.frames(1);
    };
    tabKey();  // the first key shows the ring on the first button
    for (std::size_t i = 0; i < v.buttons.size(); ++i) {
        EXPECT_EQ(view().focused, static_cast<int>(i));
        tabKey();
    }
    EXPECT_EQ(view().focused, 0) << "Tab comes round to the first again";

    tap("DugmeSettings");
    expectEveryButtonLabelled("settings");
    auto s = byLabel();
    struct Switch {
        const char* label;
        bool on;
    };
    for (const Switch& sw : {Switch{"Sound effects", true}, Switch{"Vibration", false}}) {
        ASSERT_TRUE(s.count(sw.label)) << sw.label;
        EXPECT_EQ(s[sw.label].role, ReaderRole::Switch) << sw.label;
        EXPECT_EQ(s[sw.label].on, sw.on) << sw.label;
    }
    EXPECT_EQ(s["Menu"].role, ReaderRole::Button);
    // Pressed from outside, through the game's own focus: the switch turns.
    run.engine.keyboardFocus().press(*s["Vibration"].object);
    run.frames(3);
    EXPECT_TRUE(byLabel()["Vibration"].on);
    EXPECT_EQ(run.prefs.getInt("vibr"), 1);

    tap("DugmeMath");
    auto m = byLabel();
    for (const char* label : {"Subtraction", "Multiplication", "Division"})
        EXPECT_EQ(m[label].role, ReaderRole::Switch) << label;
    EXPECT_EQ(m["Easy"].role, ReaderRole::Choice);
    EXPECT_TRUE(m["Easy"].on) << "the stored difficulty is the chosen one";
    EXPECT_FALSE(m["Hard"].on);

    run.load(0);
    run.seconds(1.5);
    tap("DugmePlay");
    expectEveryButtonLabelled("carousel");
    auto c = byLabel();
    for (const char* label : {"Level 1", "Level 10", "Next page", "Menu"}) EXPECT_TRUE(c.count(label)) << label;
    EXPECT_FALSE(c.count("Level 13")) << "a locked level takes no tap";
}

TEST_F(ReaderViewTest, ArabicLabelsAreTheTextsAsWritten) {
    run.prefs.setString("jezik", "local_ar");
    run.load(0);
    run.seconds(1.5);
    const eng::Resources resources;
    const auto game = localization::readTextTable(resources, "Lokalizacija/local_ar", "test", "local_ar");
    const auto labels = localization::readTextTable(resources, "labels/local_ar", "test", "local_ar");
    ASSERT_TRUE(game && labels);
    const menus::ReaderView v = view();
    EXPECT_EQ(v.language, "local_ar");
    ASSERT_EQ(v.buttons.size(), 3u);
    EXPECT_EQ(v.buttons[0].label, (*game)[0].other());  // Play
    tap("DugmePlay");
    EXPECT_TRUE(byLabel().count(progress::fill((*labels)[4].other(), {{"n", "1"}}))) << "Level 1";
}

TEST_F(ReaderViewTest, TheBattleTellsItsBoardAnswersAndVerdict) {
    run.load(1);
    quiz::Generate& g = *run.any("Generate")->getBehaviour<quiz::Generate>();
    for (int i = 0; i < 600 && !(g.dozvola && g.HolderZaTablu->activeSelf()); ++i) run.frame();
    run.seconds(1.0);
    menus::ReaderView v = view();
    EXPECT_EQ(v.board, g.jednacina->text()->text);
    std::vector<std::string> labels;
    for (const auto& b : v.buttons) labels.push_back(b.label);
    for (int i = 1; i <= 3; ++i) {
        const std::string answer = run.any("rez" + std::to_string(i) + "tekst")->text()->text;
        EXPECT_NE(std::find(labels.begin(), labels.end(), answer), labels.end()) << answer;
    }
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Pause"), labels.end());
    // Unchanged while nothing moves on the screen but the zombies.
    EXPECT_EQ(view(), v);

    // The right answer pressed from outside: the board says so.
    const int right = [&] {
        const std::string t = g.jednacina->text()->text;
        int a = 0, b = 0;
        char op = 0;
        EXPECT_EQ(std::sscanf(t.c_str(), "%d %c %d", &a, &op, &b), 3) << t;
        EXPECT_EQ(op, '+') << "the first level adds";
        return a + b;
    }();
    for (const auto& b : v.buttons)
        if (b.label == std::to_string(right)) run.engine.keyboardFocus().press(*b.object);
    std::string verdict;
    for (int i = 0; i < 60 && verdict.empty(); ++i) {
        run.frame();
        verdict = view().verdict;
    }
    EXPECT_EQ(verdict, "Right!");
}

TEST_F(ReaderViewTest, DialogsAreReadWithTheirQuestionAndNothingTheirCurtainHides) {
    using menus::ReaderSurface;
    run.load(1);
    quiz::Generate& g = *run.any("Generate")->getBehaviour<quiz::Generate>();
    for (int i = 0; i < 600 && !(g.dozvola && g.HolderZaTablu->activeSelf()); ++i) run.frame();
    run.seconds(1.0);
    menus::ReaderView battle = view();
    EXPECT_EQ(battle.surface, ReaderSurface::Screen);
    EXPECT_FALSE(battle.board.empty());
    // The numbers beside the star and the cup say what they count.
    EXPECT_EQ(battle.lines, (std::vector<std::string>{"Points: 0", "Best: 0"}));

    tap("dugmepauza");
    menus::ReaderView paused = view();
    EXPECT_EQ(paused.surface, ReaderSurface::Dialog);
    EXPECT_EQ(paused.title, "Paused");
    // The board and the score stay behind the curtain, unread.
    EXPECT_EQ(paused.lines, (std::vector<std::string>{"Answer fast before the zombies reach you!"}));
    EXPECT_EQ(paused.board, "");

    tap("DugmeQuit");
    menus::ReaderView quit = view();
    EXPECT_EQ(quit.surface, ReaderSurface::Question);
    EXPECT_EQ(quit.title, "");
    EXPECT_EQ(quit.lines, (std::vector<std::string>{"Do you really want to leave this level?"}));
    std::vector<std::string> answers;
    for (const auto& b : quit.buttons) answers.push_back(b.label);
    EXPECT_EQ(answers, (std::vector<std::string>{"Yes", "No"}));

    tap("DugmeNo");
    EXPECT_EQ(view().title, "Paused") << "No goes back to the pause dialog";
}

TEST_F(ReaderViewTest, MenuScreensReadTheirTitleAndTheirOtherTextsOnce) {
    using menus::ReaderSurface;
    run.load(0);
    run.seconds(1.5);
    tap("DugmeSettings");
    menus::ReaderView settings = view();
    EXPECT_EQ(settings.surface, ReaderSurface::Screen);
    EXPECT_EQ(settings.title, "Settings");
    // A switch's row label is its name, not a line of its own; the row that
    // has no switch here is read.
    for (const char* line : {"Read aloud", "Not available here", "Language"})
        EXPECT_NE(std::find(settings.lines.begin(), settings.lines.end(), line), settings.lines.end()) << line;
    for (const char* named : {"Sound effects", "Vibration", "Settings"})
        EXPECT_EQ(std::find(settings.lines.begin(), settings.lines.end(), named), settings.lines.end()) << named;
    EXPECT_LT(std::find(settings.lines.begin(), settings.lines.end(), "Read aloud"),
              std::find(settings.lines.begin(), settings.lines.end(), "Language"))
        << "rows from the top";

    // The grown-ups' question is read with its screen's title.
    tap("DugmeRoditelji");
    const progress::ParentGate& gate = menu_tests::behaviourOn<progress::ParentGate>(run, "ParentGate");
    menus::ReaderView asked = view();
    EXPECT_EQ(asked.title, "For parents");
    ASSERT_FALSE(asked.lines.empty());
    EXPECT_NE(asked.lines[0].find(std::to_string(gate.prvi)), std::string::npos) << asked.lines[0];

    // Forgetting the history asks on a sheet over the progress screen: only
    // the sheet is read.
    menu_tests::openProgressScreen(run);
    run.seconds(1.0);
    EXPECT_EQ(view().title, "Progress");
    tap("DugmeZaboravi");
    menus::ReaderView forget = view();
    EXPECT_EQ(forget.surface, ReaderSurface::Question);
    EXPECT_EQ(forget.title, "");
    ASSERT_EQ(forget.lines.size(), 1u);
    EXPECT_EQ(forget.lines[0], menus::readable(run.find("PotvrdaPitanje")->text()->text)) << "on one line";
    EXPECT_EQ(forget.buttons.size(), 2u);
}

TEST_F(ReaderViewTest, TheVictoryScreenTellsItsStars) {
    run.load(1);
    quiz::Generate& g = *run.any("Generate")->getBehaviour<quiz::Generate>();
    for (int k = 0; k < 4000 && !run.find("HolderYouWon"); ++k) {
        if (g.dozvola && g.HolderZaTablu->activeSelf()) {
            run.frames(10);
            tap(("rez" + std::to_string(g.pozGenerisanogResenja + 1) + "dugme").c_str());
        } else {
            run.frames(6);
        }
    }
    ASSERT_TRUE(run.find("HolderYouWon"));
    run.seconds(7.0);
    const menus::ReaderView won = view();
    EXPECT_EQ(won.title, "You won!");
    int stars = 0;
    for (const char* star : {"PrvaZvezdica", "DrugaZvezdica", "TrecaZvezdica"}) stars += run.find(star) ? 1 : 0;
    EXPECT_GT(stars, 0);
    ASSERT_FALSE(won.lines.empty());
    EXPECT_EQ(won.lines[0], "Stars: " + std::to_string(stars) + " of 3");
}

TEST(ReaderViewCards, AChildsCardIsNamedAsTheNameWasTypedThoughTheCardBreaksIt) {
    // No space to break at: the card breaks the name between two letters.
    const std::string name = "Maximiliana<b>Alexandra";
    children_test::ChildrenRun run;
    run.addChild(name, 4);
    run.load(0);
    const menus::WhoIsPlaying& picker = *run.any("WhoIsPlaying")->getBehaviour<menus::WhoIsPlaying>();
    ASSERT_NE(picker.ImeIgraca.at(1)->text()->text.find('\n'), std::string::npos) << "the fixture breaks the name";
    menus::ReaderWords words;
    std::vector<std::string> labels;
    for (const auto& b : menus::describeScreen(run.engine, words).buttons) labels.push_back(b.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Player 1", name}));
}

}  // namespace
