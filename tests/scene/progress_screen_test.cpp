// The parents' corner of the real menu scene: the question that guards the
// progress screen, the screen's grid, lists and charts from the answer
// history, its tabs, the report button and the erase that asks once.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "arabic_shaper.hpp"
#include "menus/skripta_prva_scena.hpp"
#include "practice/memory_book.hpp"
#include "progress/colours.hpp"
#include "progress/parent_gate.hpp"
#include "progress/progress_screen.hpp"
#include "scene/menu_support.hpp"

namespace menu_tests {
namespace {

constexpr std::int64_t kNow = 1'798'020'000'000;  // 2026-12-23 10:00 UTC

void answer(SceneRun& run, int op, int x, int y, bool right, int ms, std::int64_t ago = 0,
            state::AnswerMode mode = state::AnswerMode::Level) {
    state::AnswerRecord a;
    a.mode = mode;
    a.atMs = kNow - ago;
    a.op = op;
    a.x = x;
    a.y = y;
    a.right = right;
    a.timeMs = ms;
    state::recordAnswer(run.engine.history(), a);
}

void openSettings(SceneRun& run, const std::string& jezik = "local_en") {
    run.engine.device().fixedTime = eng::WallTime{kNow, 0};
    run.prefs.setInt("prvi", 1);
    run.prefs.setString("jezik", jezik);
    run.load(0);
    run.tap(*behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran").DugmeSettings);
    run.frame();
}

// The keypad lists 1 to 9, then 0.
eng::GameObject* digit(progress::ParentGate& gate, int d) {
    return gate.DugmeCifre.at(static_cast<std::size_t>((d + 9) % 10));
}

void type(SceneRun& run, progress::ParentGate& gate, int number) {
    for (char c : std::to_string(number)) run.tap(*digit(gate, c - '0'));
    run.tap(*gate.DugmeOk);
}

progress::ProgressScreen& openProgress(SceneRun& run) {
    run.tap(*run.find("DugmeRoditelji"));
    auto& gate = behaviourOn<progress::ParentGate>(run, "ParentGate");
    type(run, gate, gate.prvi * gate.drugi);
    run.frame();
    return behaviourOn<progress::ProgressScreen>(run, "ProgressScreen");
}

std::string textOf(const eng::GameObject* o) { return o && o->text() ? o->text()->text : "<none>"; }

TEST(ParentGate, OnlyTheRightProductOpensTheProgressScreenAndTheBackKeyReturns) {
    SceneRun run;
    openSettings(run);
    eng::GameObject* settings = run.any("Settings");
    ASSERT_TRUE(shown(run.find("DugmeRoditelji")));
    EXPECT_EQ(textOf(run.find("DugmeRoditeljiTekst")), "For parents");
    run.tap(*run.find("DugmeRoditelji"));
    auto& gate = behaviourOn<progress::ParentGate>(run, "ParentGate");
    ASSERT_TRUE(shown(&gate.gameObject()));
    EXPECT_FALSE(shown(settings));
    EXPECT_GE(gate.prvi, 12);
    EXPECT_LE(gate.prvi, 49);
    EXPECT_GE(gate.drugi, 3);
    EXPECT_LE(gate.drugi, 9);
    EXPECT_EQ(textOf(gate.Pitanje),
              "For parents: how much is " + std::to_string(gate.prvi) + " \xC3\x97 " + std::to_string(gate.drugi) + "?");

    // A wrong product: another question, and the screen stays shut.
    const int first = gate.prvi * gate.drugi;
    type(run, gate, first + 1);
    EXPECT_TRUE(shown(&gate.gameObject()));
    EXPECT_FALSE(shown(run.any("ProgressScreen")));
    EXPECT_EQ(textOf(gate.Poruka), "Not right. Here is another one.");
    EXPECT_EQ(gate.unos, "");

    // The erase key takes back a digit.
    run.tap(*digit(gate, 4));
    run.tap(*digit(gate, 2));
    run.tap(*gate.DugmeBrisi);
    EXPECT_EQ(gate.unos, "4");
    run.tap(*gate.DugmeBrisi);

    type(run, gate, gate.prvi * gate.drugi);
    EXPECT_FALSE(shown(&gate.gameObject()));
    ASSERT_TRUE(shown(run.any("ProgressScreen")));

    run.key(eng::Key::Escape);
    EXPECT_FALSE(shown(run.any("ProgressScreen")));
    EXPECT_TRUE(shown(settings));

    // From the question, the back key also returns to the settings screen.
    run.tap(*run.find("DugmeRoditelji"));
    run.key(eng::Key::Escape);
    EXPECT_FALSE(shown(&gate.gameObject()));
    EXPECT_TRUE(shown(settings));
}

TEST(ProgressScreen, ShowsTheGridListsAndChartsOfTheHistory) {
    SceneRun run;
    for (int i = 0; i < 3; ++i) answer(run, 3, i % 2 ? 7 : 8, i % 2 ? 8 : 7, true, 1500, 3600'000);
    answer(run, 3, 6, 9, false, 4000, 3600'000);
    answer(run, 3, 9, 6, false, 4000, 2 * 86'400'000);
    answer(run, 1, 4, 5, true, 2000);
    openSettings(run);
    auto& screen = openProgress(run);

    EXPECT_EQ(screen.operacija, 3);  // the operation played most
    EXPECT_EQ(textOf(screen.ImeOperacije), "Multiplication");
    EXPECT_TRUE(shown(screen.MaskeOperacija[0]));
    EXPECT_FALSE(shown(screen.MaskeOperacija[2]));
    EXPECT_EQ(textOf(screen.Propusteno[0]), "6 \xC3\x97 9   2 wrong of 2");
    EXPECT_EQ(textOf(screen.Propusteno[1]), "");
    EXPECT_EQ(textOf(screen.Legenda[3]), "Known (1)");
    EXPECT_EQ(textOf(screen.OveNedelje), "This week: 67% right, typical answer time 1.5 s");  // the lower middle of six

    // The cell of 7 x 8 (row 7, column 8 of a grid starting at 1) in the colour of a known fact.
    const auto& g = screen.summary().grids[2];
    const int n = g.span();
    ASSERT_GE(screen.Mreza->childCount(), static_cast<std::size_t>(n * n));
    auto cellColour = [&](int row, int col) {
        return screen.Mreza->child(static_cast<std::size_t>((row - g.lo) * n + (col - g.lo)))->renderer()->color;
    };
    const eng::Color known = progress::kStateColours[3].color;
    const eng::Color learning = progress::kStateColours[1].color;
    EXPECT_EQ(cellColour(7, 8).r, known.r);
    EXPECT_EQ(cellColour(8, 7).g, known.g);
    EXPECT_EQ(cellColour(9, 6).r, learning.r);
    EXPECT_EQ(cellColour(5, 5).r, progress::kStateColours[0].color.r);
    // Each state's mark beside its colour: a tick on the known fact, a dot on
    // the one being learnt, none on a fact not seen.
    auto cellMark = [&](int row, int col) {
        return screen.Mreza->child(static_cast<std::size_t>((row - g.lo) * n + (col - g.lo)))->renderer()->texture;
    };
    EXPECT_EQ(cellMark(7, 8), progress::kStateMarks[3]);
    EXPECT_EQ(cellMark(9, 6), progress::kStateMarks[1]);
    EXPECT_EQ(cellMark(5, 5), "");

    // Two days with answers: today's bars and the one two days ago.
    std::size_t bars = 0;
    for (std::size_t i = 0; i < screen.Dani->childCount(); ++i) bars += shown(screen.Dani->child(i)) ? 1 : 0;
    EXPECT_EQ(bars, 3u);  // today right and wrong, two days ago wrong only

    // The addition tab swaps the grid.
    run.tap(*screen.DugmeOperacija[0]);
    EXPECT_EQ(screen.operacija, 1);
    EXPECT_EQ(textOf(screen.ImeOperacije), "Addition");
    EXPECT_FALSE(shown(screen.MaskeOperacija[0]));
    EXPECT_EQ(textOf(screen.Primer), "Row 7, column 8: 7 + 8 = 15");
}

// A chosen cell's line is the fact the cell stands for, read as the grid
// reads: for + and x the row's number first, for - and division the row is
// the number taken away or divided by and the column the answer.
TEST(ProgressScreen, AChosenCellReadsItsRowThenItsColumn) {
    SceneRun run;
    answer(run, 1, 4, 5, true, 2000);
    openSettings(run);
    auto& screen = openProgress(run);
    struct Case {
        int op, row, col;
        const char* line;
    };
    const Case cases[] = {
        {1, 7, 0, "Row 7, column 0: 7 + 0 = 7"},
        {1, 10, 2, "Row 10, column 2: 10 + 2 = 12"},
        {1, 2, 10, "Row 2, column 10: 2 + 10 = 12"},
        {3, 9, 3, "Row 9, column 3: 9 \xC3\x97 3 = 27"},
        {2, 5, 7, "Row 5, column 7: 12 \xE2\x88\x92 5 = 7"},
        {4, 4, 9, "Row 4, column 9: 36 \xC3\xB7 4 = 9"},
    };
    for (const Case& k : cases) {
        run.tap(*screen.DugmeOperacija.at(static_cast<std::size_t>(k.op - 1)));
        ASSERT_EQ(screen.operacija, k.op);
        screen.IzaberiCeliju(k.row, k.col);
        EXPECT_EQ(textOf(screen.Primer), k.line);
    }
}

// The missed facts' lines count their wrong answers in the language's form.
TEST(ProgressScreen, TheMissedFactsCountTheirWrongAnswersInTheLanguagesForm) {
    struct Case {
        const char* language;
        const char* five;  // 5 wrong of 5
        const char* one;   // 1 wrong of 2
    };
    const Case cases[] = {
        {"local_en", "5 wrong of 5", "1 wrong of 2"},
        {"local_rs", "5 \xD0\xBE\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBE\xD0\xBA \xD0\xB8\xD0\xB7 5",   // 5 ошибок из 5
         "1 \xD0\xBE\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 \xD0\xB8\xD0\xB7 2"},             // 1 ошибка из 2
        {"local_pl", "5 b\xC5\x82\xC4\x99\x64\xC3\xB3w na 5", "1 b\xC5\x82\xC4\x85\x64 na 2"},  // 5 błędów, 1 błąd
    };
    for (const Case& c : cases) {
        SceneRun run;
        for (int i = 0; i < 5; ++i) answer(run, 3, 6, 9, false, 4000, 3600'000);
        answer(run, 3, 7, 8, false, 4000, 3600'000);
        answer(run, 3, 7, 8, true, 2000, 3600'000);
        openSettings(run, c.language);
        auto& screen = openProgress(run);
        EXPECT_NE(textOf(screen.Propusteno[0]).find(c.five), std::string::npos) << textOf(screen.Propusteno[0]);
        EXPECT_NE(textOf(screen.Propusteno[1]).find(c.one), std::string::npos) << textOf(screen.Propusteno[1]);
    }
}

TEST(ProgressScreen, TheReportButtonSavesThePageAndSaysWhere) {
    SceneRun run;
    std::string savedName, savedPage;
    run.engine.device().saveDocument = [&](const std::string& name, const std::string& page) {
        savedName = name;
        savedPage = page;
        return "/somewhere/" + name;
    };
    answer(run, 2, 12, 5, false, 2500);
    openSettings(run);
    auto& screen = openProgress(run);
    ASSERT_TRUE(shown(screen.DugmeIzvestaj));
    run.tap(*screen.DugmeIzvestaj);
    EXPECT_EQ(savedName, "sum-siege-report-2026-12-23.html");
    EXPECT_EQ(savedPage.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(savedPage.find("12 \xE2\x88\x92 5"), std::string::npos);
    EXPECT_EQ(textOf(screen.Status), "Report saved: /somewhere/sum-siege-report-2026-12-23.html");

    run.engine.device().saveDocument = [](const std::string&, const std::string&) { return std::string(); };
    run.tap(*screen.DugmeIzvestaj);
    EXPECT_EQ(textOf(screen.Status), "The report could not be saved.");
}

TEST(ProgressScreen, WithoutAPlaceForDocumentsThereIsNoReportButton) {
    SceneRun run;
    openSettings(run);
    auto& screen = openProgress(run);
    EXPECT_FALSE(shown(screen.DugmeIzvestaj));
    EXPECT_TRUE(shown(screen.DugmeZaboravi));
    EXPECT_EQ(textOf(screen.Propusteno[0]), "No answers recorded yet.");
}

TEST(ProgressScreen, ForgettingAsksOnceAndErasesOnlyTheHistory) {
    SceneRun run;
    answer(run, 1, 3, 4, false, 2000);
    answer(run, 1, 3, 4, true, 2000);
    run.prefs.setInt("zvezdica11", 3);
    openSettings(run);
    auto& screen = openProgress(run);
    const auto keysBefore = run.prefs.all();

    run.tap(*screen.DugmeZaboravi);
    ASSERT_TRUE(shown(screen.PotvrdaBrisanja));
    EXPECT_EQ(textOf(screen.PotvrdaPitanje), "Erase every recorded answer?\nStars, levels and settings stay.");
    // While it asks, the buttons behind it do nothing.
    run.tap(*screen.DugmeOperacija[3]);
    EXPECT_EQ(screen.operacija, 1);
    run.tap(*screen.DugmeNe);
    EXPECT_FALSE(shown(screen.PotvrdaBrisanja));
    EXPECT_EQ(run.engine.history().size(), 2u);

    run.tap(*screen.DugmeZaboravi);
    run.key(eng::Key::Escape);  // the back key closes the question only
    EXPECT_FALSE(shown(screen.PotvrdaBrisanja));
    EXPECT_TRUE(shown(&screen.gameObject()));
    EXPECT_EQ(run.engine.history().size(), 2u);

    run.tap(*screen.DugmeZaboravi);
    run.tap(*screen.DugmeDa);
    EXPECT_FALSE(shown(screen.PotvrdaBrisanja));
    EXPECT_EQ(run.engine.history().size(), 0u);
    EXPECT_EQ(textOf(screen.Status), "The history was erased.");
    EXPECT_EQ(textOf(screen.Propusteno[0]), "No answers recorded yet.");
    EXPECT_EQ(run.prefs.all(), keysBefore);
}

TEST(ProgressScreen, ArabicTextsAreShapedLikeEveryOtherText) {
    SceneRun run;
    answer(run, 1, 3, 4, true, 2000);
    openSettings(run, "local_ar");
    EXPECT_EQ(textOf(run.find("DugmeRoditeljiTekst")), eng::shapeArabic("لأولياء الأمور"));
    auto& screen = openProgress(run);
    EXPECT_EQ(textOf(screen.Naslov), eng::shapeArabic("التقدم"));
    EXPECT_EQ(textOf(screen.ImeOperacije), eng::shapeArabic("الجمع"));

    // The lines of each column start at its right edge, where the day chart's "today" ends.
    for (const eng::GameObject* line : {screen.PropustenoNaslov, screen.Propusteno[0], screen.OveNedelje})
        EXPECT_EQ(line->text()->anchor, eng::TextAnchor::Right) << line->name();
    EXPECT_FLOAT_EQ(screen.PropustenoNaslov->localPosition().x, screen.DaniDesno->localPosition().x);
    EXPECT_GT(screen.Primer->localPosition().x, screen.Mreza->localPosition().x + 7);

    // In English again, they start at the left edge once more.
    run.key(eng::Key::Escape);
    run.prefs.setString("jezik", "local_en");
    auto& again = openProgress(run);
    EXPECT_EQ(again.PropustenoNaslov->text()->anchor, eng::TextAnchor::Left);
    EXPECT_FLOAT_EQ(again.PropustenoNaslov->localPosition().x, again.DaniLevo->localPosition().x);
    EXPECT_FLOAT_EQ(again.Primer->localPosition().x, again.Mreza->localPosition().x);
}

TEST(ProgressScreen, OnAnArabicPageFactsReadLeftToRightLikeTheBoard) {
    SceneRun run;
    run.engine.device().saveDocument = [](const std::string& name, const std::string&) { return "/docs/" + name; };
    answer(run, 1, 3, 4, false, 2000);
    openSettings(run, "local_ar");
    auto& screen = openProgress(run);
    // Arabic-Indic digits in the board's order, next to the shaped words.
    const std::string missed = textOf(screen.Propusteno[0]);
    EXPECT_NE(missed.find("\xD9\xA3 + \xD9\xA4"), std::string::npos) << missed;  // 3 + 4
    EXPECT_NE(missed.find(eng::shapeArabic("\xD8\xAE\xD8\xB7\xD8\xA3")), std::string::npos) << missed;
    const std::string example = textOf(screen.Primer);
    EXPECT_NE(example.find("\xD9\xA7 + \xD9\xA8 = \xD9\xA1\xD9\xA5"), std::string::npos) << example;  // 7 + 8 = 15
    // A saved report's path keeps its own digits and comes after the words:
    // drawn from the left, it is the line's first part.
    run.tap(*screen.DugmeIzvestaj);
    const std::string status = textOf(screen.Status);
    EXPECT_EQ(status.rfind("/docs/sum-siege-report-2026-12-23.html", 0), 0u) << status;
}




// The question's answer typed with the number keys (the top row and the
// number pad give the same keys): Backspace takes a digit back, and Enter
// answers, at once while no button shows the focus ring, through the OK
// button the focus moved to while it shows.
TEST(ParentGate, TheNumberKeysTypeTheAnswerAndEnterGivesIt) {
    SceneRun run;
    openSettings(run);
    run.tap(*run.find("DugmeRoditelji"));
    auto& gate = behaviourOn<progress::ParentGate>(run, "ParentGate");
    auto typeKeys = [&](const std::string& digits) {
        for (char c : digits) run.pressKey(eng::digitKey(c - '0'));
    };
    // Two digits in one frame are both typed, in order.
    eng::InputState both;
    both.keysDown = {eng::Key::Digit9, eng::Key::Digit0};
    run.frame(both);
    EXPECT_EQ(gate.unos, "90");
    run.pressKey(eng::Key::Backspace);
    run.pressKey(eng::Key::Backspace);
    run.pressKey(eng::Key::Backspace);  // nothing left to take back
    EXPECT_EQ(gate.unos, "");
    EXPECT_EQ(textOf(gate.Unos), "_");

    const int wrong = gate.prvi * gate.drugi + 1;
    typeKeys(std::to_string(wrong));
    EXPECT_EQ(gate.unos, std::to_string(wrong));
    EXPECT_EQ(textOf(gate.Unos), std::to_string(wrong));
    ASSERT_EQ(run.focused(), "");
    run.pressKey(eng::Key::Enter);
    EXPECT_EQ(textOf(gate.Poruka), "Not right. Here is another one.");
    EXPECT_EQ(gate.unos, "");
    ASSERT_TRUE(shown(&gate.gameObject()));

    // With the ring showing on a digit of the keypad, typing moves it to OK.
    run.pressKey(eng::Key::Tab);
    ASSERT_NE(run.focused(), "DugmeOk");
    typeKeys(std::to_string(gate.prvi * gate.drugi));
    run.frame();
    EXPECT_EQ(run.focused(), "DugmeOk");
    run.pressKey(eng::Key::Enter);
    run.frame();
    EXPECT_FALSE(shown(&gate.gameObject()));
    EXPECT_TRUE(shown(run.any("ProgressScreen")));
}

// Answers on day 1 read on day 2: the chosen cell tells when its fact comes
// up in practice and its recall tomorrow, as the scheduler works them out; a
// cell never answered says so; yesterday's practice session is a mark under
// its day, and a level's answers are none.
TEST(ProgressScreen, AChosenCellTellsItsNextPracticeAndRecallTomorrow) {
    SceneRun run;
    constexpr std::int64_t day = 86'400'000;
    constexpr auto practice = state::AnswerMode::Practice;
    answer(run, 3, 7, 8, true, 1500, day, practice);
    answer(run, 3, 6, 9, false, 3000, day - 20'000, practice);
    answer(run, 3, 8, 7, true, 1400, day - 40'000, practice);
    answer(run, 3, 2, 3, true, 1400, 2 * day);  // a level's answers two days ago
    openSettings(run);
    auto& screen = openProgress(run);
    ASSERT_EQ(screen.operacija, 3);

    const auto plans = practice::factPlans(state::answersIn(run.engine.history()), {kNow, 0});
    auto expected = [&](int x, int y, const std::string& fact) {
        for (const learning::FactPlan& p : plans)
            if (p.fact == learning::Fact{3, x, y}) {
                const std::string due = p.dueInDays == 0   ? std::string("due today")
                                        : p.dueInDays == 1 ? std::string("due tomorrow")
                                                           : "due in " + std::to_string(p.dueInDays) + " days";
                return fact + ": " + due + " \xC2\xB7 recall tomorrow " + std::to_string(p.recallTomorrowPercent) + "%";
            }
        return std::string("no plan for ") + fact;
    };
    // The cell chosen first, row 7 and column 8.
    EXPECT_EQ(textOf(screen.Primer), "Row 7, column 8: 7 \xC3\x97 8 = 56");
    EXPECT_EQ(textOf(screen.Detalj), expected(7, 8, "7 \xC3\x97 8"));

    // A tap on another cell chooses it: the missed fact, due today.
    const auto& g = screen.summary().grids[2];
    auto cell = [&](int row, int col) {
        return screen.Mreza->child(static_cast<std::size_t>((row - g.lo) * g.span() + (col - g.lo)));
    };
    run.tap(*cell(9, 6));
    EXPECT_EQ(screen.izabraniRed, 9);
    EXPECT_EQ(screen.izabranaKolona, 6);
    EXPECT_EQ(textOf(screen.Detalj), expected(6, 9, "9 \xC3\x97 6"));
    EXPECT_NE(textOf(screen.Detalj).find("due today"), std::string::npos);
    run.tap(*cell(5, 5));
    EXPECT_EQ(textOf(screen.Detalj), "5 \xC3\x97 5: not met yet");

    // Keys: on the grid the arrows move the chosen cell, and Tab goes on.
    ASSERT_TRUE(run.tabTo("Mreza"));
    run.pressKey(eng::Key::Right);
    run.pressKey(eng::Key::Down);
    EXPECT_EQ(run.focused(), "Mreza");
    EXPECT_EQ(screen.izabraniRed, 6);
    EXPECT_EQ(screen.izabranaKolona, 6);
    run.pressKey(eng::Key::Enter);  // taps the grid's middle: the keys' choice stays
    EXPECT_EQ(screen.izabranaKolona, 6);
    run.pressKey(eng::Key::Tab);
    EXPECT_NE(run.focused(), "Mreza");

    // Marks of practice sessions: one, under yesterday; none for the level's day.
    std::vector<float> marks;
    for (std::size_t i = 0; i < screen.Dani->childCount(); ++i) {
        const eng::GameObject* o = screen.Dani->child(i);
        if (shown(o) && o->renderer()->color.r == progress::kPracticeColour.color.r) marks.push_back(o->localPosition().x);
    }
    ASSERT_EQ(marks.size(), 1u);
    const float step = progress::ProgressScreen::kDaysArea.x / learning::kDays;
    EXPECT_FLOAT_EQ(marks[0], step * (learning::kDays - 2 + 0.5f));
    EXPECT_EQ(textOf(screen.PracticeLegend), "practice session");
}

TEST(ParentsCornerKeys, EveryControlIsReachedAndPressedWithKeysOnly) {
    SceneRun run;
    run.engine.device().saveDocument = [](const std::string& name, const std::string&) { return "/docs/" + name; };
    answer(run, 1, 3, 4, false, 2000);
    answer(run, 3, 6, 7, true, 2000);
    openSettings(run);

    ASSERT_TRUE(run.tabTo("DugmeRoditelji"));
    run.pressKey(eng::Key::Enter);
    auto& gate = behaviourOn<progress::ParentGate>(run, "ParentGate");
    ASSERT_TRUE(shown(&gate.gameObject()));

    // The whole keypad and the back button, and nothing of the settings screen behind.
    const std::set<std::string> keypad = {"Cifra0", "Cifra1", "Cifra2", "Cifra3", "Cifra4",     "Cifra5",     "Cifra6",
                                          "Cifra7", "Cifra8", "Cifra9", "DugmeBrisi", "DugmeOk", "ParentGateBack"};
    EXPECT_EQ(tabRound(run), keypad);

    // Arrows walk the keypad as it is laid out.
    struct Step {
        eng::Key key;
        const char* lands;
    };
    ASSERT_TRUE(run.tabTo("Cifra5"));
    for (const Step& st : std::vector<Step>{{eng::Key::Up, "Cifra2"},
                                            {eng::Key::Right, "Cifra3"},
                                            {eng::Key::Down, "Cifra6"},
                                            {eng::Key::Down, "Cifra9"},
                                            {eng::Key::Down, "DugmeOk"},
                                            {eng::Key::Left, "Cifra0"},
                                            {eng::Key::Left, "DugmeBrisi"},
                                            {eng::Key::Up, "Cifra7"}}) {
        run.pressKey(st.key);
        EXPECT_EQ(run.focused(), st.lands);
    }

    // A digit typed, taken back with the erase key, then the product.
    ASSERT_TRUE(run.tabTo("Cifra4"));
    run.pressKey(eng::Key::Space);
    EXPECT_EQ(gate.unos, "4");
    ASSERT_TRUE(run.tabTo("DugmeBrisi"));
    run.pressKey(eng::Key::Enter);
    EXPECT_EQ(gate.unos, "");
    for (char c : std::to_string(gate.prvi * gate.drugi)) {
        ASSERT_TRUE(run.tabTo(std::string("Cifra") + c));
        run.pressKey(eng::Key::Enter);
    }
    ASSERT_TRUE(run.tabTo("DugmeOk"));
    run.pressKey(eng::Key::Enter);
    run.frame();
    auto& screen = behaviourOn<progress::ProgressScreen>(run, "ProgressScreen");
    ASSERT_TRUE(shown(&screen.gameObject()));

    // The progress screen: back, the four tabs, the grid, the report and the
    // erase button, the button of how the battle plays and the practice program's.
    EXPECT_EQ(tabRound(run), (std::set<std::string>{"ProgressBack", "DugmeOperacija1", "DugmeOperacija2",
                                                    "DugmeOperacija3", "DugmeOperacija4", "Mreza", "DugmeIzvestaj",
                                                    "DugmeZaboravi", "DugmePodesavanja", "DugmeProgram"}));
    // Its sheet holds the focus to its two switches, the practice minutes and OK.
    ASSERT_TRUE(run.tabTo("DugmePodesavanja"));
    run.pressKey(eng::Key::Enter);
    EXPECT_EQ(tabRound(run), (std::set<std::string>{"DugmePolako", "DugmeMirnaSlika", "DugmeMinuta3", "DugmeMinuta5",
                                                    "DugmeMinuta10", "PodesavanjaOk"}));
    ASSERT_TRUE(run.tabTo("DugmePolako"));
    run.pressKey(eng::Key::Enter);
    EXPECT_EQ(run.prefs.getInt("polako"), 1);
    ASSERT_TRUE(run.tabTo("DugmeMinuta10"));
    run.pressKey(eng::Key::Enter);
    EXPECT_EQ(run.prefs.getInt("vezbaMinuta"), 10);
    ASSERT_TRUE(run.tabTo("PodesavanjaOk"));
    run.pressKey(eng::Key::Enter);
    EXPECT_FALSE(shown(run.any("PodesavanjaList")));
    // Escape closes the sheet and leaves the screen showing.
    ASSERT_TRUE(run.tabTo("DugmePodesavanja"));
    run.pressKey(eng::Key::Enter);
    ASSERT_TRUE(shown(run.any("PodesavanjaList")));
    run.pressKey(eng::Key::Escape);
    EXPECT_FALSE(shown(run.any("PodesavanjaList")));
    EXPECT_TRUE(shown(&screen.gameObject()));
    for (int op = 1; op <= 4; ++op) {
        ASSERT_TRUE(run.tabTo("DugmeOperacija" + std::to_string(op)));
        run.pressKey(eng::Key::Enter);
        EXPECT_EQ(screen.operacija, op);
    }
    ASSERT_TRUE(run.tabTo("DugmeIzvestaj"));
    run.pressKey(eng::Key::Enter);
    EXPECT_EQ(textOf(screen.Status), "Report saved: /docs/sum-siege-report-2026-12-23.html");

    // The question before erasing holds the focus to its two answers.
    ASSERT_TRUE(run.tabTo("DugmeZaboravi"));
    run.pressKey(eng::Key::Enter);
    ASSERT_TRUE(shown(screen.PotvrdaBrisanja));
    EXPECT_EQ(tabRound(run), (std::set<std::string>{"DugmeDa", "DugmeNe"}));
    ASSERT_TRUE(run.tabTo("DugmeNe"));
    run.pressKey(eng::Key::Enter);
    EXPECT_FALSE(shown(screen.PotvrdaBrisanja));
    EXPECT_EQ(run.engine.history().size(), 2u);
    ASSERT_TRUE(run.tabTo("DugmeZaboravi"));
    run.pressKey(eng::Key::Enter);
    ASSERT_TRUE(run.tabTo("DugmeDa"));
    run.pressKey(eng::Key::Enter);
    EXPECT_EQ(run.engine.history().size(), 0u);

    // The back button returns to the settings screen, where the ring starts again.
    ASSERT_TRUE(run.tabTo("ProgressBack"));
    run.pressKey(eng::Key::Enter);
    EXPECT_FALSE(shown(&screen.gameObject()));
    EXPECT_TRUE(shown(run.any("Settings")));
    EXPECT_TRUE(run.tabTo("DugmeRoditelji"));
}

// A finger's tap: down on one frame, up on the next, as a touch screen sends it.
void touch(SceneRun& run, const eng::GameObject& o) {
    const eng::Vec2 at = run.screenPointOf(o);
    eng::InputState down;
    down.touches.push_back({0, eng::TouchPhase::Began, at});
    run.frame(down);
    eng::InputState up;
    up.touches.push_back({0, eng::TouchPhase::Ended, at});
    run.frame(up);
}

TEST(ParentsCornerTouch, TheQuestionTheTabsAndTheEraseAnswerFingers) {
    SceneRun run;
    answer(run, 1, 3, 4, false, 2000);
    openSettings(run);
    touch(run, *run.find("DugmeRoditelji"));
    auto& gate = behaviourOn<progress::ParentGate>(run, "ParentGate");
    ASSERT_TRUE(shown(&gate.gameObject()));
    for (char c : std::to_string(gate.prvi * gate.drugi)) touch(run, *digit(gate, c - '0'));
    touch(run, *gate.DugmeOk);
    run.frame();
    auto& screen = behaviourOn<progress::ProgressScreen>(run, "ProgressScreen");
    ASSERT_TRUE(shown(&screen.gameObject()));
    touch(run, *screen.DugmeOperacija[3]);
    EXPECT_EQ(screen.operacija, 4);
    touch(run, *screen.DugmeZaboravi);
    ASSERT_TRUE(shown(screen.PotvrdaBrisanja));
    touch(run, *screen.DugmeDa);
    EXPECT_EQ(run.engine.history().size(), 0u);
    touch(run, *screen.DugmeNazad);
    EXPECT_TRUE(shown(run.any("Settings")));
}

}  // namespace
}  // namespace menu_tests
