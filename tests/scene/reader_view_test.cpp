// What a screen reader is told of each screen, from the real scenes: every
// button a tap reaches, in Tab's order, with a label; switches and choices
// with their state as the screen shows it; picture-only buttons named in the
// child's language; Arabic labels as written; the board and its verdict;
// a press from outside presses the button as a tap does, and the view stays
// equal while nothing changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "eng/resources.hpp"
#include "menus/reader_view.hpp"
#include "localization/position_texts.hpp"
#include "progress/progress_texts.hpp"
#include "quiz/generate.hpp"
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

}  // namespace
