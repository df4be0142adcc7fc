// The practice program's sheet on the progress screen: it shows the program
// worked out from the child's switches and difficulty until a parent changes
// something (and writes nothing before), then stores the whole program for
// the child whose progress is shown; touch and keys reach every button; the
// figures beside the grid follow the program; Arabic reads from the right.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "children_run.hpp"
#include "practice/operation_scores.hpp"
#include "progress/program_sheet.hpp"
#include "progress/progress_screen.hpp"
#include "scene/menu_support.hpp"
#include "state/answers.hpp"
#include "support/answers.hpp"

namespace children_test {
namespace {

using menu_tests::behaviourOn;
using menu_tests::shown;
using testing_support::SceneRun;

constexpr std::int64_t kNow = 1'798'020'000'000;
constexpr std::int64_t kDay = 86'400'000;
const char* const kProgramKeys[] = {"practiceOperations", "practiceFacts", "practiceThreshold"};

progress::ProgramSheet& sheetOf(SceneRun& run) {
    return behaviourOn<progress::ProgramSheet>(run, "ProgramHolder");
}

progress::ProgramSheet& openSheet(ChildrenRun& run, const std::string& jezik = "local_en") {
    run.engine.device().fixedTime = eng::WallTime{kNow, 0};
    menu_tests::openProgressScreen(run, jezik);
    auto& sheet = sheetOf(run);
    EXPECT_FALSE(sheet.open());
    run.tap(*sheet.DugmeProgram);
    EXPECT_TRUE(sheet.open());
    return sheet;
}

std::string marks(const progress::ProgramSheet& s) {
    std::string out;
    for (const eng::GameObject* m : s.OrderMarks) out += m->text()->text.empty() ? "." : m->text()->text;
    return out;
}

std::string chosen(const std::vector<eng::GameObject*>& masks) {
    std::string out;
    for (const eng::GameObject* m : masks) out += m->activeSelf() ? "." : "#";
    return out;
}

// Opening shows the default (addition, then the switches on, in order; the
// facts and time by the difficulty) and stores nothing; the first change
// stores all three keys, and each tap after that what it shows.
TEST(ProgramSheet, ShowsTheDefaultUntilAParentChangesItThenStoresTheWholeProgram) {
    ChildrenRun run;
    run.prefs.setInt("mnozenje", 0);  // multiplication off
    run.prefs.setInt("tezina", 1);    // easy
    auto& sheet = openSheet(run);
    EXPECT_EQ(marks(sheet), "12.3");
    EXPECT_EQ(chosen(sheet.FactsMasks), "#..");
    EXPECT_EQ(chosen(sheet.ThresholdMasks), ".#");
    EXPECT_TRUE(shown(sheet.FollowsText));
    for (const char* k : kProgramKeys) EXPECT_FALSE(run.prefs.hasKey(k)) << k;

    struct Step {
        eng::GameObject* button;
        const char* operations;
        const char* facts;
        int threshold;
        const char* marks;
    };
    for (const Step st : {Step{sheet.DugmeOperation[2], "1,2,4,3", "within10", 6000, "1243"},
                          Step{sheet.DugmeOperation[0], "2,4,3", "within10", 6000, ".132"},
                          Step{sheet.DugmeFacts[2], "2,4,3", "to12", 6000, ".132"},
                          Step{sheet.DugmeThreshold[0], "2,4,3", "to12", 3000, ".132"},
                          Step{sheet.DugmeOperation[1], "4,3", "to12", 3000, "..21"},
                          Step{sheet.DugmeOperation[3], "3", "to12", 3000, "..1."},
                          // The last operation stays: a program practises one at least.
                          Step{sheet.DugmeOperation[2], "3", "to12", 3000, "..1."},
                          Step{sheet.DugmeOperation[0], "3,1", "to12", 3000, "2.1."}}) {
        SCOPED_TRACE(st.button->name());
        run.tap(*st.button);
        EXPECT_EQ(run.prefs.getString("practiceOperations"), st.operations);
        EXPECT_EQ(run.prefs.getString("practiceFacts"), st.facts);
        EXPECT_EQ(run.prefs.getInt("practiceThreshold"), st.threshold);
        EXPECT_EQ(marks(sheet), st.marks);
        EXPECT_FALSE(shown(sheet.FollowsText));
    }
    // The screen behind takes no tap; OK closes the sheet, and it opens on what is stored.
    auto& screen = behaviourOn<progress::ProgressScreen>(run, "ProgressScreen");
    run.tap(*screen.DugmeNazad);
    EXPECT_TRUE(shown(&screen.gameObject()));
    run.tap(*sheet.DugmeOk);
    EXPECT_FALSE(sheet.open());
    run.tap(*sheet.DugmeProgram);
    EXPECT_EQ(marks(sheet), "2.1.");
    EXPECT_EQ(chosen(sheet.FactsMasks), "..#");
}

// The program belongs to the child whose progress is shown, not the one
// playing; the figures beside the grid are that child's, for that program.
TEST(ProgramSheet, StoresTheShownChildsProgramAndTheFiguresFollowIt) {
    ChildrenRun run;
    const int ben = run.addChild("Ben", 3);
    // Ben knows 2 + 3 quickly on two days: fluent.
    auto& bens = run.history.of(ben);
    for (std::int64_t ago : {2 * kDay, kDay})
        state::recordAnswer(bens, testing_support::answer(1, 2, 3, true, 1200, kNow - ago));
    auto& sheet = openSheet(run);
    sheet.Close();
    auto& screen = behaviourOn<progress::ProgressScreen>(run, "ProgressScreen");
    screen.ShowChild(ben);
    screen.PrikaziOperaciju(1);
    const auto scoreText = [&] {
        std::string s = screen.Fluency->text()->text;
        for (char& c : s)
            if (c == '\n') c = ' ';
        return s;
    };
    const auto expected = [&](state::FactSet set) {
        state::PracticeProgram p;
        p.facts = set;
        const auto scores = practice::operationScores(state::answersIn(bens), p);
        return "Fluency score " + std::to_string(scores[0].score()) + " of 100";
    };
    EXPECT_EQ(scoreText(), expected(state::FactSet::Within10));  // a new child plays easy: within 10
    run.tap(*sheet.DugmeProgram);
    run.tap(*sheet.DugmeFacts[1]);  // to 9 + 9: a larger set, a smaller share
    EXPECT_EQ(run.prefs.getString("child" + std::to_string(ben) + ".practiceFacts"), "to9");
    for (const char* k : kProgramKeys) EXPECT_FALSE(run.prefs.hasKey(k)) << "the playing child's " << k;
    EXPECT_EQ(scoreText(), expected(state::FactSet::To9));
    EXPECT_NE(expected(state::FactSet::Within10), expected(state::FactSet::To9));
}

// With keys only, in English, Arabic and Chinese: the ring goes round the
// sheet's buttons and nothing behind it, Enter presses, Escape closes the
// sheet and leaves the progress screen showing. Arabic mirrors the sheet.
TEST(ProgramSheet, WorksWithKeysInEnglishArabicAndChinese) {
    for (const char* jezik : {"local_en", "local_ar", "local_ch"}) {
        SCOPED_TRACE(jezik);
        ChildrenRun run;
        auto& sheet = openSheet(run, jezik);
        sheet.Close();
        run.frame();
        ASSERT_TRUE(run.tabTo("DugmeProgram"));
        run.pressKey(eng::Key::Enter);
        ASSERT_TRUE(sheet.open());
        std::set<std::string> round;
        const std::string first = run.focused();
        for (int i = 0; i < 64; ++i) {
            round.insert(run.focused());
            run.pressKey(eng::Key::Tab);
            if (run.focused() == first) break;
        }
        EXPECT_EQ(round, (std::set<std::string>{"DugmeOperation1", "DugmeOperation2", "DugmeOperation3",
                                                "DugmeOperation4", "DugmeFacts1", "DugmeFacts2", "DugmeFacts3",
                                                "DugmeThreshold1", "DugmeThreshold2", "ProgramOk"}));
        ASSERT_TRUE(run.tabTo("DugmeFacts3"));
        run.pressKey(eng::Key::Enter);
        EXPECT_EQ(run.prefs.getString("practiceFacts"), "to12");
        run.pressKey(eng::Key::Escape);
        EXPECT_FALSE(sheet.open());
        EXPECT_TRUE(shown(run.any("ProgressScreen")));

        const bool arabic = std::string(jezik) == "local_ar";
        EXPECT_EQ(sheet.DugmeOperation[0]->localPosition().x > sheet.DugmeOperation[3]->localPosition().x, arabic);
        EXPECT_EQ(sheet.OrderText->text()->anchor, arabic ? eng::TextAnchor::Right : eng::TextAnchor::Left);
        EXPECT_EQ(sheet.Title->text()->text.find("Practice"), std::string(jezik) == "local_en" ? 0u : std::string::npos);
        EXPECT_FALSE(sheet.FactsLabels[1]->text()->text.empty());
    }
}

}  // namespace
}  // namespace children_test
