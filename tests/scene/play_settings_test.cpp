// The parents' sheet of how the battle plays, opened from the progress
// screen behind the parents' question: its two switches write "polako" and
// "mirnaSlika" at once (1 on, 0 off, off when missing or unknown), a cross
// shows a switch off, the practice minutes are one of three, and the sheet
// takes every tap until OK closes it. With several children the sheet is the
// child's whose progress the screen shows.

#include <gtest/gtest.h>

#include <string>

#include "menus/skripta_prva_scena.hpp"
#include "practice/practice_run.hpp"
#include "progress/child_picker.hpp"
#include "progress/parent_gate.hpp"
#include "progress/play_settings_sheet.hpp"
#include "progress/progress_screen.hpp"
#include "scene/children_run.hpp"
#include "scene/menu_support.hpp"

namespace menu_tests {
namespace {

progress::PlaySettingsSheet& openSheet(SceneRun& run, const std::string& jezik = "local_en") {
    openProgressScreen(run, jezik);
    auto& sheet = behaviourOn<progress::PlaySettingsSheet>(run, "PlaySettingsSheet");
    EXPECT_FALSE(sheet.Tabla->activeSelf());
    run.tap(*sheet.DugmePodesavanja);
    EXPECT_TRUE(sheet.Tabla->activeSelf());
    return sheet;
}

TEST(PlaySettings, EachSwitchWritesItsKeyAndShowsIt) {
    struct Case {
        const char* key;
        eng::GameObject* progress::PlaySettingsSheet::*button;
        eng::GameObject* progress::PlaySettingsSheet::*cross;
        const char* other;
    };
    for (const Case c : {Case{"polako", &progress::PlaySettingsSheet::DugmePolako,
                              &progress::PlaySettingsSheet::IksicPolako, "mirnaSlika"},
                         Case{"mirnaSlika", &progress::PlaySettingsSheet::DugmeMirnaSlika,
                              &progress::PlaySettingsSheet::IksicMirnaSlika, "polako"}}) {
        SCOPED_TRACE(c.key);
        SceneRun run;
        run.prefs.setInt(c.key, 7);  // unknown: off
        auto& sheet = openSheet(run);
        EXPECT_TRUE((sheet.*c.cross)->activeSelf());
        for (int expected : {1, 0, 1}) {
            run.tap(*(sheet.*c.button));
            EXPECT_EQ(run.prefs.getInt(c.key), expected);
            EXPECT_EQ((sheet.*c.cross)->activeSelf(), expected == 0);
        }
        EXPECT_FALSE(run.prefs.hasKey(c.other));
        // The progress screen's buttons behind the sheet take no tap.
        auto& screen = behaviourOn<progress::ProgressScreen>(run, "ProgressScreen");
        run.tap(*screen.DugmeNazad);
        EXPECT_TRUE(screen.gameObject().activeSelf());
        run.tap(*sheet.DugmeOk);
        EXPECT_FALSE(sheet.Tabla->activeSelf());
        // Opened again, the sheet shows what is stored.
        run.tap(*sheet.DugmePodesavanja);
        EXPECT_FALSE((sheet.*c.cross)->activeSelf());
    }
}

// The practice minutes: the stored value shown chosen (5 when unset or none
// of 3, 5 and 10), a tap stores another and shows it; the practice session
// reads the same key.
TEST(PlaySettings, ThePracticeMinutesAreChosenFromThreeAndStored) {
    struct Case {
        const char* stored;  // nullptr: unset
        int shown;
    };
    for (const Case c : {Case{nullptr, 5}, Case{"3", 3}, Case{"10", 10}, Case{"7", 5}, Case{"-1", 5}}) {
        SCOPED_TRACE(c.stored ? c.stored : "unset");
        SceneRun run;
        if (c.stored) run.prefs.setInt("vezbaMinuta", std::stoi(c.stored));
        auto& sheet = openSheet(run);
        EXPECT_EQ(sheet.minutes(), c.shown);
        ASSERT_EQ(sheet.DugmeMinuta.size(), 3u);
        ASSERT_EQ(sheet.MaskeMinuta.size(), 3u);
        auto chosen = [&] {
            std::string lit;
            for (std::size_t i = 0; i < 3; ++i)
                if (!sheet.MaskeMinuta[i]->activeSelf()) lit += sheet.DugmeMinuta[i]->child(0)->text()->text + " ";
            return lit;
        };
        EXPECT_EQ(chosen(), std::to_string(c.shown) + " ");
        for (const auto& [button, minutes] : {std::pair{std::size_t{2}, 10}, std::pair{std::size_t{0}, 3}}) {
            run.tap(*sheet.DugmeMinuta[button]);
            EXPECT_EQ(run.prefs.getInt("vezbaMinuta"), minutes);
            EXPECT_EQ(chosen(), std::to_string(minutes) + " ");
        }
        EXPECT_EQ(practice::sessionMinutes(run.prefs), 3);
        EXPECT_EQ(sheet.MinutaTekst->text()->text, "Minutes of a practice\nsession");  // beside the buttons
    }
}

// In Arabic the labels end at the sheet's right side and the switches stand
// at its left; the texts come from the language's own table.
TEST(PlaySettings, ArabicReadsFromTheRight) {
    SceneRun run;
    auto& sheet = openSheet(run, "local_ar");
    EXPECT_LT(sheet.DugmePolako->localPosition().x, 0.0f);
    EXPECT_GT(sheet.PolakoTekst->localPosition().x, 0.0f);
    EXPECT_EQ(sheet.PolakoTekst->text()->anchor, eng::TextAnchor::Right);
    EXPECT_FALSE(sheet.PolakoTekst->text()->text.empty());
    EXPECT_EQ(sheet.PolakoTekst->text()->text.find("Calm"), std::string::npos);
    // The minutes' buttons mirrored too: 3 nearest the label, on its left.
    EXPECT_GT(sheet.MinutaTekst->localPosition().x, 0.0f);
    EXPECT_LT(sheet.DugmeMinuta[2]->localPosition().x, sheet.DugmeMinuta[0]->localPosition().x);
    EXPECT_LT(sheet.DugmeMinuta[0]->localPosition().x, 0.0f);
}

// Another child chosen at the top of the progress screen: the sheet shows
// that child's switches and minutes and stores a change for them, and the
// child playing keeps their own.
TEST(PlaySettings, TheSheetIsTheChildsWhoseProgressShows) {
    children_test::ChildrenRun run;
    run.prefs.setInt("polako", 1);  // the child playing: calm pace, ten minutes
    run.prefs.setInt("vezbaMinuta", 10);
    const int leo = run.addChild("Leo", 4);
    openProgressScreen(run);
    auto& screen = behaviourOn<progress::ProgressScreen>(run, "ProgressScreen");
    auto& picker = behaviourOn<progress::ChildPicker>(run, "ChildPicker");
    auto& sheet = behaviourOn<progress::PlaySettingsSheet>(run, "PlaySettingsSheet");
    auto choose = [&](std::size_t card) {
        run.tap(*picker.DugmeDete);
        run.tap(*picker.DugmeIzbor.at(card));
        run.tap(*sheet.DugmePodesavanja);
        ASSERT_TRUE(sheet.Tabla->activeSelf());
    };

    choose(1);
    ASSERT_EQ(screen.dete, leo);
    EXPECT_TRUE(sheet.IksicPolako->activeSelf()) << "Leo plays without the calm pace";
    EXPECT_EQ(sheet.minutes(), 5);
    run.tap(*sheet.DugmeMinuta.at(0));
    run.tap(*sheet.DugmePolako);
    EXPECT_EQ(sheet.minutes(), 3);
    EXPECT_FALSE(sheet.IksicPolako->activeSelf());
    EXPECT_EQ(run.prefs.getInt("child2.vezbaMinuta"), 3);
    EXPECT_EQ(run.prefs.getInt("child2.polako"), 1);
    EXPECT_EQ(run.prefs.getInt("vezbaMinuta"), 10) << "the child playing keeps their minutes";
    EXPECT_EQ(run.prefs.getInt("polako"), 1);
    EXPECT_EQ(run.kids.currentChild(), 1);
    run.tap(*sheet.DugmeOk);

    choose(0);
    EXPECT_EQ(screen.dete, 1);
    EXPECT_EQ(sheet.minutes(), 10);
    run.tap(*sheet.DugmeMirnaSlika);
    EXPECT_EQ(run.prefs.getInt("mirnaSlika"), 1);
    EXPECT_FALSE(run.prefs.hasKey("child2.mirnaSlika"));
}

}  // namespace
}  // namespace menu_tests
