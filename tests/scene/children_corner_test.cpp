// The grown-up's corner for children in the real menu scene, over the list
// of children kept in the store: the children page's add, rename, change of
// picture and removal (with its one question), with keys only and with
// touches only; refused names storing nothing; and the progress screen, its
// report and its erase following the child chosen at its top.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "arabic_shaper.hpp"
#include "children/child_history.hpp"
#include "children/child_prefs.hpp"
#include "progress/child_picker.hpp"
#include "progress/children_page.hpp"
#include "progress/progress_screen.hpp"
#include "scene/menu_support.hpp"
#include "state/answers.hpp"
#include "support/answers.hpp"

namespace menu_tests {
namespace {

constexpr std::int64_t kNow = 1'798'020'000'000;  // 2026-12-23 10:00 UTC

// The menu over a store with a list of children, each child's answers
// apart, as the game sets them up.
struct CornerRun {
    CornerRun() {
        run.playOn(view, history);
        view.onRemoved = [this](int gone, int promoted) { history.removed(gone, promoted); };
        run.engine.device().fixedTime = eng::WallTime{kNow, 0};
    }
    ~CornerRun() {
        run.engine.setPrefs(run.prefs);
        run.engine.setHistory(spare);
    }
    eng::MemoryRecords spare;
    SceneRun run;
    children::ChildPrefs view{run.prefs};
    children::ChildHistory history{view, [](int, bool) { return std::make_unique<eng::MemoryRecords>(); }};

    const children::Roster& roster() { return view.roster().roster; }
};

enum class Hands { Keys, Touches };

// Presses a button the way the player's hands do: the keyboard moves the
// focus ring with Tab until it is around the button and presses Enter; a
// finger touches it and lifts.
void press(SceneRun& run, const eng::GameObject* b, Hands hands) {
    ASSERT_NE(b, nullptr);
    if (hands == Hands::Touches) {
        const eng::Vec2 at = run.screenPointOf(*b);
        eng::InputState in;
        in.touches.push_back({0, eng::TouchPhase::Began, at});
        run.frame(in);
        in.touches[0].phase = eng::TouchPhase::Ended;
        run.frame(in);
        run.frame();
        return;
    }
    auto keyDown = [&](eng::Key k) {
        eng::InputState in;
        in.keysDown.push_back(k);
        run.frame(in);
        run.frame();
    };
    for (int i = 0; i < 80 && run.engine.keyboardFocus().focusedName() != b->name(); ++i) keyDown(eng::Key::Tab);
    ASSERT_EQ(run.engine.keyboardFocus().focusedName(), b->name()) << "the focus ring never reached it";
    keyDown(eng::Key::Enter);
    run.frame();
}

void type(SceneRun& run, const std::string& text, int backspaces = 0) {
    eng::InputState in;
    in.typed = std::string(static_cast<std::size_t>(backspaces), eng::kBackspace) + text;
    run.frame(in);
}

std::string textOf(const eng::GameObject* o) { return o && o->text() ? o->text()->text : "<none>"; }

progress::ProgressScreen& openProgress(SceneRun& run, const std::string& jezik = "local_en") {
    openProgressScreen(run, jezik);
    return behaviourOn<progress::ProgressScreen>(run, "ProgressScreen");
}

progress::ChildrenPage& openChildren(SceneRun& run, Hands hands) {
    auto& picker = behaviourOn<progress::ChildPicker>(run, "ChildPicker");
    press(run, picker.DugmeDete, hands);
    EXPECT_TRUE(shown(picker.Tabla));
    press(run, picker.DugmeChildrenPage, hands);
    auto& page = behaviourOn<progress::ChildrenPage>(run, "ChildrenPage");
    EXPECT_TRUE(shown(&page.gameObject()));
    EXPECT_FALSE(shown(run.any("ProgressScreen")));
    return page;
}

class ChildrenPageHands : public ::testing::TestWithParam<Hands> {};

TEST_P(ChildrenPageHands, AddsRenamesChangesThePictureAndRemovesAfterOneQuestion) {
    const Hands hands = GetParam();
    CornerRun c;
    SceneRun& run = c.run;
    run.prefs.setInt("nivo1", 4);  // the first child's progress, which stays whole throughout
    openProgress(run);
    auto& page = openChildren(run, hands);
    EXPECT_TRUE(shown(page.DugmeDete[0]));
    EXPECT_FALSE(shown(page.DugmeDete[1]));
    EXPECT_EQ(textOf(page.Naslov), "Children");

    // Add: a picture of one's own and a typed name.
    press(run, page.DugmeDodaj, hands);
    ASSERT_TRUE(shown(page.Strana));
    EXPECT_EQ(textOf(page.StranaNaslov), "A new child");
    EXPECT_FALSE(shown(page.DugmeUkloni));
    ASSERT_TRUE(run.engine.textEntry());  // the name field takes typing at once
    EXPECT_TRUE(shown(page.MaskeSlika[0]));  // the first child's cat is theirs
    EXPECT_EQ(page.slika, 1);                // the first picture nobody has
    press(run, page.DugmeSlika[5], hands);
    EXPECT_EQ(page.slika, 5);
    type(run, "Anx");
    type(run, "a", 1);
    EXPECT_EQ(textOf(page.ImeTekst), "Ana");
    press(run, page.DugmeSacuvaj, hands);
    EXPECT_FALSE(shown(page.Strana));
    EXPECT_FALSE(run.engine.textEntry());
    ASSERT_EQ(c.roster().children.size(), 2u);
    const children::Child ana = c.roster().children[1];
    EXPECT_EQ(ana.name, "Ana");
    EXPECT_EQ(ana.picture, 5);
    EXPECT_TRUE(shown(page.DugmeDete[1]));
    EXPECT_EQ(textOf(page.ImeDeteta[1]), "Ana");
    EXPECT_EQ(page.SlikaDeteta[1]->renderer()->texture, "animal_owl");

    // Rename and another picture, one visit each.
    press(run, page.DugmeDete[1], hands);
    EXPECT_EQ(textOf(page.StranaNaslov), "Change this child");
    EXPECT_EQ(page.ime, "Ana");
    type(run, "Mia", 3);
    press(run, page.DugmeSacuvaj, hands);
    EXPECT_EQ(c.roster().find(ana.id)->name, "Mia");
    press(run, page.DugmeDete[1], hands);
    EXPECT_FALSE(shown(page.MaskeSlika[5]));  // a child's own picture is theirs to keep
    press(run, page.DugmeSlika[8], hands);
    press(run, page.DugmeSacuvaj, hands);
    EXPECT_EQ(c.roster().find(ana.id)->picture, 8);
    EXPECT_EQ(c.roster().find(ana.id)->name, "Mia");

    // Removal asks once, on a dimmed page; keeping changes nothing.
    c.view.use(ana.id);
    run.prefs.setInt("child" + std::to_string(ana.id) + ".nivo1", 9);
    c.view.use(1);
    press(run, page.DugmeDete[1], hands);
    ASSERT_TRUE(shown(page.DugmeUkloni));
    press(run, page.DugmeUkloni, hands);
    ASSERT_TRUE(shown(page.PotvrdaUklanjanja));
    EXPECT_TRUE(shown(run.find("UklanjanjeZatamnjenje")));
    EXPECT_EQ(textOf(page.UklanjanjeIme), "Mia");
    EXPECT_FALSE(run.engine.textEntry());
    press(run, page.DugmeUkloniNe, hands);
    EXPECT_FALSE(shown(page.PotvrdaUklanjanja));
    EXPECT_EQ(c.roster().children.size(), 2u);
    press(run, page.DugmeUkloni, hands);
    press(run, page.DugmeUkloniDa, hands);
    EXPECT_FALSE(shown(page.Strana));
    ASSERT_EQ(c.roster().children.size(), 1u);
    EXPECT_FALSE(run.prefs.hasKey("child" + std::to_string(ana.id) + ".nivo1"));
    EXPECT_EQ(run.prefs.getInt("nivo1"), 4);
    EXPECT_FALSE(shown(page.DugmeDete[1]));

    // The only child is never offered for removal.
    press(run, page.DugmeDete[0], hands);
    EXPECT_FALSE(shown(page.DugmeUkloni));
    press(run, page.DugmeOtkazi, hands);

    // Back to the progress screen.
    press(run, page.DugmeNazad, hands);
    EXPECT_FALSE(shown(&page.gameObject()));
    EXPECT_TRUE(shown(run.any("ProgressScreen")));
}

INSTANTIATE_TEST_SUITE_P(Hands, ChildrenPageHands, ::testing::Values(Hands::Keys, Hands::Touches),
                         [](const auto& info) { return info.param == Hands::Keys ? "KeysOnly" : "TouchesOnly"; });

TEST(ChildrenPage, EnterInTheNameFieldSavesAndTheQuestionStartsOnKeep) {
    CornerRun c;
    SceneRun& run = c.run;
    openProgress(run);
    auto& page = openChildren(run, Hands::Keys);
    auto enter = [&] {
        eng::InputState in;
        in.keysDown.push_back(eng::Key::Enter);
        run.frame(in);
        run.frames(2);
    };
    press(run, page.DugmeDodaj, Hands::Keys);
    EXPECT_EQ(run.engine.keyboardFocus().focusedName(), "DugmeIme");
    type(run, "Ana");
    enter();
    ASSERT_EQ(c.roster().children.size(), 2u);
    EXPECT_EQ(c.roster().children[1].name, "Ana");
    EXPECT_FALSE(shown(page.Strana));

    // With the ring hidden (a mouse and a keyboard), Enter saves too.
    run.tap(*page.DugmeDete[1]);
    type(run, "s");
    enter();
    EXPECT_EQ(c.roster().children[1].name, "Anas");

    press(run, page.DugmeDete[1], Hands::Keys);
    press(run, page.DugmeUkloni, Hands::Keys);
    ASSERT_TRUE(shown(page.PotvrdaUklanjanja));
    EXPECT_EQ(run.engine.keyboardFocus().focusedName(), "DugmeUkloniNe");
    enter();
    EXPECT_FALSE(shown(page.PotvrdaUklanjanja));
    EXPECT_EQ(c.roster().children.size(), 2u);
}

TEST(ChildrenPage, ARefusedNameSaysWhyAndStoresNothing) {
    const struct {
        const char* label;
        std::string typed;
        std::string says;
    } cases[] = {
        {"only spaces", "   ", "A name cannot be only spaces."},
        {"a tab", "An\ta", "The name holds a line break, a tab or another control character."},
        {"a line break", "An\na", "The name holds a line break, a tab or another control character."},
        {"a direction override", "\xE2\x80\xAE" "anA", "The name holds an invisible formatting character."},
        {"25 characters", std::string(25, 'x'), "The name is too long: at most 24 characters."},
    };
    CornerRun c;
    SceneRun& run = c.run;
    openProgress(run);
    auto& page = openChildren(run, Hands::Touches);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.label);
        const auto before = run.prefs.all();
        run.tap(*page.DugmeDodaj);
        type(run, k.typed);
        run.tap(*page.DugmeSacuvaj);
        EXPECT_TRUE(shown(page.Strana));
        EXPECT_EQ(textOf(page.Poruka), k.says);
        EXPECT_EQ(run.prefs.all(), before);
        // Typing again takes the message away; the rename of a child is refused the same way.
        type(run, "", 40);
        EXPECT_EQ(textOf(page.Poruka), "");
        run.tap(*page.DugmeOtkazi);
        run.tap(*page.DugmeDete[0]);
        type(run, k.typed);
        run.tap(*page.DugmeSacuvaj);
        EXPECT_EQ(textOf(page.Poruka), k.says);
        EXPECT_EQ(run.prefs.all(), before);
        run.tap(*page.DugmeOtkazi);
    }
    EXPECT_EQ(c.roster().children.size(), 1u);
    EXPECT_EQ(c.roster().children[0].name, "");
}

TEST(ChildrenPage, NamesInAnyScriptAreTypedAndShownAndStoredAsText) {
    const struct {
        const char* jezik;
        std::string name;
        std::string says;  // a refusal in the page's language
    } cases[] = {
        {"local_ar", "\xD9\x84\xD9\x8A\xD9\x84\xD9\x89", "\xD9\x84\xD8\xA7 "},  // ليلى; the refusal starts "لا "
        {"local_ch", "\xE7\x8E\x8B\xE5\xB0\x8F\xE7\xBA\xA2", "\xE5\x90\x8D\xE5\xAD\x97"},  // 王小红; "名字..."
        {"local_en", "<script>x</script>", "A name"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.jezik);
        CornerRun c;
        SceneRun& run = c.run;
        openProgress(run, k.jezik);
        auto& page = openChildren(run, Hands::Touches);
        run.tap(*page.DugmeDodaj);
        type(run, "   ");
        run.tap(*page.DugmeSacuvaj);
        const std::string refusal = textOf(page.Poruka);
        EXPECT_NE(refusal.find(std::string(k.jezik) == "local_ar" ? eng::shapeArabic(k.says) : k.says),
                  std::string::npos)
            << refusal;
        type(run, k.name, 3);
        EXPECT_EQ(textOf(page.ImeTekst), std::string(k.jezik) == "local_ar" ? eng::shapeArabic(k.name) : k.name);
        run.tap(*page.DugmeSacuvaj);
        ASSERT_EQ(c.roster().children.size(), 2u);
        EXPECT_EQ(c.roster().children[1].name, k.name);  // kept as typed, in reading order
        // The card shows it as the field does, broken onto two lines where
        // one would be too small to read.
        std::string card = textOf(page.ImeDeteta[1]);
        card.erase(std::remove(card.begin(), card.end(), '\n'), card.end());
        EXPECT_EQ(card, textOf(page.ImeTekst));
    }
}

void answer(children::ChildHistory& h, int op, int x, int y, bool right) {
    state::recordAnswer(h, testing_support::answer(op, x, y, right, 2000, kNow - 3600'000));
}

TEST(ProgressPicker, TheScreenItsReportAndItsEraseFollowTheChosenChild) {
    for (const Hands hands : {Hands::Keys, Hands::Touches}) {
        SCOPED_TRACE(hands == Hands::Keys ? "keys" : "touches");
        CornerRun c;
        SceneRun& run = c.run;
        std::string savedName, savedPage;
        run.engine.device().saveDocument = [&](const std::string& name, const std::string& page) {
            savedName = name;
            savedPage = page;
            return name;
        };
        c.view.rename(1, "Ana");
        const int leo = c.view.add("Leo", 4).child;
        answer(c.history, 1, 3, 4, false);  // Ana's
        c.view.use(leo);
        answer(c.history, 3, 6, 7, false);  // Leo's two
        answer(c.history, 3, 6, 7, false);
        c.view.use(1);  // Ana plays

        auto& screen = openProgress(run);
        auto& picker = behaviourOn<progress::ChildPicker>(run, "ChildPicker");
        EXPECT_EQ(screen.dete, 1);
        EXPECT_EQ(screen.summary().answers, 1);
        EXPECT_EQ(textOf(picker.DeteIme), "Ana");
        EXPECT_EQ(picker.DeteSlika->renderer()->texture, "animal_cat");

        press(run, picker.DugmeDete, hands);
        ASSERT_TRUE(shown(picker.Tabla));
        EXPECT_TRUE(shown(picker.DugmeIzbor[1]));
        EXPECT_FALSE(shown(picker.DugmeIzbor[2]));
        EXPECT_EQ(textOf(picker.IzborIme[1]), "Leo");
        press(run, picker.DugmeIzbor[1], hands);
        EXPECT_FALSE(shown(picker.Tabla));
        EXPECT_EQ(screen.dete, leo);
        EXPECT_EQ(c.view.currentChild(), 1);  // looking is not playing
        EXPECT_EQ(screen.summary().answers, 2);
        EXPECT_EQ(textOf(screen.Propusteno[0]), "6 \xC3\x97 7   2 wrong of 2");
        EXPECT_EQ(textOf(picker.DeteIme), "Leo");
        EXPECT_EQ(picker.DeteSlika->renderer()->texture, "animal_lion");

        press(run, screen.DugmeIzvestaj, hands);
        EXPECT_EQ(savedName, "sum-siege-report-Leo-2026-12-23.html");
        EXPECT_NE(savedPage.find("Leo"), std::string::npos);
        EXPECT_NE(savedPage.find("6 \xC3\x97 7"), std::string::npos);
        EXPECT_EQ(savedPage.find("3 + 4"), std::string::npos);

        // Erasing forgets the chosen child's answers only.
        press(run, screen.DugmeZaboravi, hands);
        press(run, screen.DugmeDa, hands);
        EXPECT_EQ(c.history.of(leo).size(), 0u);
        EXPECT_EQ(c.history.of(1).size(), 1u);
    }
}

}  // namespace
}  // namespace menu_tests
