// Titles, labels and boxes stand where the art leaves room for them, on every
// screen shape the game is drawn at: measured on what the frame draws (the
// draw list), each text's line and each box against the part of its picture
// it must stay inside or clear of.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "children/child_history.hpp"
#include "children/child_prefs.hpp"
#include "children_run.hpp"
#include "eng/draw_list.hpp"
#include "menus/settings.hpp"
#include "scene/menu_support.hpp"

namespace {

using testing_support::SceneRun;

struct Shape {
    int w, h;
};
// The shapes the screenshots are taken at, the phone both ways and a tablet.
const std::vector<Shape> kShapes = {{1024, 768}, {1280, 800}, {1440, 1080}, {1280, 720}, {1920, 1080},
                                    {2400, 1080}, {2560, 1080}, {2532, 1170}, {1170, 2532}, {1180, 820}};

std::string where(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// A returning player (in English unless told), on a screen of that shape, in
// scene `scene`.
void loadAt(SceneRun& run, const Shape& shape, int scene, const char* language = "local_en") {
    run.prefs.setInt("prvi", 1);
    run.prefs.setString("jezik", language);
    run.engine.setScreenSize(shape.w, shape.h);
    run.load(scene);
}

// A screen rectangle, y down.
struct Box {
    float top, bottom, left, right;
};

const eng::DrawItem* drawn(const eng::DrawList& list, const eng::GameObject* o, eng::DrawItem::Kind kind) {
    for (const eng::DrawItem& i : list.items())
        if (i.id == o && i.kind == kind) return &i;
    return nullptr;
}

Box pictureBox(const eng::DrawItem& i) { return {i.screen.y, i.screen.y + i.screen.h, i.screen.x, i.screen.x + i.screen.w}; }

// The part of a picture between fractions of its height (from its top) and
// of its width (from its drawn left; a mirrored picture's from its right).
Box partOf(const eng::DrawItem& i, float top, float bottom, float left, float right) {
    const Box b = pictureBox(i);
    const float w = b.right - b.left, h = b.bottom - b.top;
    if (i.mirrorX) {
        std::swap(left, right);
        left = 1 - left;
        right = 1 - right;
    }
    return {b.top + top * h, b.top + bottom * h, b.left + left * w, b.left + right * w};
}

// A centred one-line text's line: from half a line above its anchor to half below.
Box lineOf(const eng::DrawItem& t) {
    const float half = static_cast<float>(t.lineHeight) / 2;
    return {t.at.y - half, t.at.y + half, t.at.x, t.at.x};
}

bool within(const Box& a, const Box& outer) {
    return a.top >= outer.top - 1 && a.bottom <= outer.bottom + 1 && a.left >= outer.left - 1 &&
           a.right <= outer.right + 1;
}

// The menu background's chalkboard frame, its outline included, from the
// top of the picture (which has a bleed of 232 of its 1544 rows above the
// hallway; the frame's top edge is at row 156 of the hallway).
constexpr float kFrameTop = (232.0f + 156.0f) / 1544.0f;

// Each title's line stays above the chalkboard's frame and on the screen.
void titleClearsTheBoard(SceneRun& run, const eng::GameObject* title, const std::string& what) {
    ASSERT_NE(title, nullptr) << what;
    run.frame();
    eng::DrawList list;
    list.build(run.engine);
    const eng::DrawItem* text = drawn(list, title, eng::DrawItem::Kind::Text);
    const eng::DrawItem* wall = drawn(list, run.any("Pozadina"), eng::DrawItem::Kind::Sprite);
    ASSERT_TRUE(text && wall) << what;
    const Box line = lineOf(*text);
    const float frameTop = partOf(*wall, kFrameTop, 1, 0, 1).top;
    EXPECT_LE(line.bottom, frameTop + 1) << what << ": the title's line reaches " << line.bottom - frameTop
                                         << " px into the board's frame";
    EXPECT_GE(line.top, 0.0f) << what << ": the title's line leaves the screen";
}

TEST(ArtRoom, TitlesStandOnTheWallAboveTheBoardsFrame) {
    for (const Shape& shape : kShapes) {
        children_test::ChildrenRun run;
        children::ChildPrefs view(run.prefs);
        children::ChildHistory history(view, [](int, bool) { return std::make_unique<eng::MemoryRecords>(); });
        run.engine.setPrefs(view);
        run.engine.setHistory(history);
        view.add("Ben", 3);
        run.engine.setScreenSize(shape.w, shape.h);
        const std::string at = where(shape);

        run.load(0);
        menu_tests::pastWhoIsPlaying(run);
        run.tap(*run.find("DugmeSettings"));
        titleClearsTheBoard(run, run.find("Tekstovi17"), at + " Settings");
        run.tap(*run.find("DugmeRoditelji"));
        run.frame();
        titleClearsTheBoard(run, run.find("ParentGateTitle"), at + " the parents' question");

        menu_tests::openProgressScreen(run);
        titleClearsTheBoard(run, run.find("ProgressTitle"), at + " Progress");
        run.tap(*run.find("DugmeDete"));
        run.frame();
        run.tap(*run.find("DugmeChildrenPage"));
        titleClearsTheBoard(run, run.find("ChildrenTitle"), at + " Children");
        ASSERT_NE(run.find("DugmeDete1"), nullptr) << at << ": no child on the children page";
        run.tap(*run.find("DugmeDete1"));
        titleClearsTheBoard(run, run.find("StranaNaslov"), at + " a child's page");

        run.load(0);
        static eng::MemoryRecords spare;  // the engine outlives this case's list
        run.engine.setPrefs(run.prefs);
        run.engine.setHistory(spare);
    }
}

// The settings panel's picture: its ruled sheet inside the blue edge, and
// the folder tab on its top left.
constexpr float kSheetTop = 84.5f / 500, kSheetBottom = 457.5f / 500, kSheetLeft = 36.5f / 800,
                kSheetRight = 763.5f / 800;
constexpr float kTabLeft = 40.0f / 800, kTabRight = 314.0f / 800;

TEST(ArtRoom, TheSettingsTabInFrontHasItsRowsOnItsSheetAndItsFolderTabUnderItsButton) {
    struct Tab {
        const char* button;
        const char* panel;
        std::vector<const char*> boxes;  // pictures that stand on its sheet
    };
    const std::vector<Tab> tabs = {
        {"DugmeMath", "TablaMath",
         {"DugmeSubstraction", "DugmeMultiplication", "DugmeDivision", "DugmeEasy", "DugmeNormal", "DugmeHard"}},
        {"DugmeGeneral", "TablaGeneral", {"DugmeSoundEff", "DugmeMusic", "DugmeVibration", "DugmeJezik"}},
    };
    for (const Shape& shape : kShapes) {
        SceneRun run;
        loadAt(run, shape, 0);
        menu_tests::pastWhoIsPlaying(run);
        run.tap(*run.find("DugmeSettings"));
        for (const Tab& tab : tabs) {
            const std::string at = where(shape) + " " + tab.button;
            run.tap(*run.find(tab.button));
            run.frames(2);
            eng::DrawList list;
            list.build(run.engine);
            const eng::DrawItem* panel = drawn(list, run.any(tab.panel), eng::DrawItem::Kind::Sprite);
            ASSERT_NE(panel, nullptr) << at;
            // The panel of the tab shown is drawn over the other one.
            for (const Tab& other : tabs) {
                if (other.panel != tab.panel) {
                    EXPECT_GT(panel, drawn(list, run.any(other.panel), eng::DrawItem::Kind::Sprite)) << at;
                }
            }

            const Box folderTab = partOf(*panel, 0, 0.12f, kTabLeft, kTabRight);
            const Box button = pictureBox(*drawn(list, run.find(tab.button), eng::DrawItem::Kind::Sprite));
            EXPECT_TRUE(folderTab.right > button.left && folderTab.left < button.right)
                << at << ": the panel's folder tab stands at " << folderTab.left << ".." << folderTab.right
                << ", its button at " << button.left << ".." << button.right;

            const Box sheet = partOf(*panel, kSheetTop, kSheetBottom, kSheetLeft, kSheetRight);
            for (const char* name : tab.boxes) {
                const eng::DrawItem* box = drawn(list, run.find(name), eng::DrawItem::Kind::Sprite);
                ASSERT_NE(box, nullptr) << at << ": " << name;
                const Box b = pictureBox(*box);
                EXPECT_TRUE(within(b, sheet)) << at << ": " << name << " at " << b.top << ".." << b.bottom
                                              << " leaves the sheet " << sheet.top << ".." << sheet.bottom;
            }
        }
    }
}

// The victory panel's cream card inside its gold border (rows 123 to 541 of
// 600, columns 73 to 827 of 900).
constexpr float kCreamTop = 123.0f / 600, kCreamBottom = 541.0f / 600, kCreamLeft = 73.0f / 900,
                kCreamRight = 827.0f / 900;

// The victory screen shown after a win with three stars, at a screen shape
// and in a language.
void showVictory(SceneRun& run, const Shape& shape, const char* language) {
    loadAt(run, shape, 1, language);
    run.frames(30);
    eng::GameObject* screen = run.any("HolderYouWon");
    screen->setActive(true);
    run.engine.send(screen, "TriZvezdice");
    run.seconds(4);
}

TEST(ArtRoom, TheVictoryMenuLabelStandsOnTheCreamUnderTheHouse) {
    for (const char* language : {"local_en", "local_ar"}) {
        for (const Shape& shape : kShapes) {
            SceneRun run;
            showVictory(run, shape, language);
            eng::DrawList list;
            list.build(run.engine);
            const eng::GameObject* house = run.find("DugmeMenu");
            ASSERT_NE(house, nullptr);
            const eng::DrawItem* panel = drawn(list, run.find("PanelYouWon"), eng::DrawItem::Kind::Sprite);
            const eng::DrawItem* picture = drawn(list, house, eng::DrawItem::Kind::Sprite);
            const eng::DrawItem* label = drawn(list, house->child(0), eng::DrawItem::Kind::Text);
            ASSERT_TRUE(panel && picture && label) << where(shape) << " " << language;
            const Box line = lineOf(*label), cream = partOf(*panel, kCreamTop, kCreamBottom, kCreamLeft, kCreamRight);
            EXPECT_TRUE(within(line, cream)) << where(shape) << " " << language << ": the label's line " << line.top
                                             << ".." << line.bottom << " leaves the cream " << cream.top << ".."
                                             << cream.bottom;
            EXPECT_GE(line.top, pictureBox(*picture).bottom - 1)
                << where(shape) << " " << language << ": the label covers the house";
            EXPECT_NEAR(line.left, (pictureBox(*picture).left + pictureBox(*picture).right) / 2, 1)
                << where(shape) << " " << language << ": the label is not under the house";
        }
    }
}

// The victory screen's row reads as a line does: restart, menu, next level
// from the left in English and from the right in Arabic, where the next
// level's arrow comes after its words (on their left) and points left.
TEST(ArtRoom, TheVictoryButtonsRunInReadingOrder) {
    for (const char* language : {"local_en", "local_ar"}) {
        SCOPED_TRACE(language);
        const bool rtl = std::string(language) == "local_ar";
        SceneRun run;
        showVictory(run, {2532, 1170}, language);
        eng::DrawList list;
        list.build(run.engine);
        std::vector<Box> row;
        for (const char* name : {"DugmeRestart", "DugmeMenu", "DugmeNextLevel"}) {
            const eng::DrawItem* b = drawn(list, run.find(name), eng::DrawItem::Kind::Sprite);
            ASSERT_NE(b, nullptr) << name;
            row.push_back(pictureBox(*b));
        }
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            const Box& first = row[i];
            const Box& then = row[i + 1];
            if (rtl)
                EXPECT_LE(then.right, first.left + 1) << "button " << i + 1 << " and the next";
            else
                EXPECT_GE(then.left, first.right - 1) << "button " << i + 1 << " and the next";
        }
        const eng::GameObject* next = run.find("DugmeNextLevel");
        const eng::DrawItem* words = drawn(list, next->child(0), eng::DrawItem::Kind::Text);
        const eng::DrawItem* arrow = drawn(list, next->child(1), eng::DrawItem::Kind::Sprite);
        ASSERT_TRUE(words && arrow);
        const Box button = row[2], line = lineOf(*words), arrowBox = pictureBox(*arrow);
        EXPECT_TRUE(within(line, button)) << "the words leave the next level button";
        EXPECT_TRUE(within(arrowBox, button)) << "the arrow leaves the next level button";
        EXPECT_EQ(arrow->mirrorX, rtl);
        if (rtl)
            EXPECT_LT(arrowBox.right, line.left) << "the arrow stands after the words";
        else
            EXPECT_GT(arrowBox.left, line.left) << "the arrow stands after the words";
    }
}

// The defeat screen's two buttons read the same way: restart, then menu,
// from the left in English and from the right in Arabic.
TEST(ArtRoom, TheDefeatButtonsRunInReadingOrder) {
    for (const char* language : {"local_en", "local_ar"}) {
        SCOPED_TRACE(language);
        SceneRun run;
        loadAt(run, {2532, 1170}, 1, language);
        run.frames(30);
        run.any("YouLost")->setActive(true);
        run.frames(2);
        eng::DrawList list;
        list.build(run.engine);
        const eng::DrawItem* restart = drawn(list, run.find("DugmeRestart"), eng::DrawItem::Kind::Sprite);
        const eng::DrawItem* menu = drawn(list, run.find("DugmeMenu"), eng::DrawItem::Kind::Sprite);
        ASSERT_TRUE(restart && menu);
        const Box first = pictureBox(*restart), then = pictureBox(*menu);
        if (std::string(language) == "local_ar")
            EXPECT_LE(then.right, first.left + 1) << "the menu stands left of restart";
        else
            EXPECT_GE(then.left, first.right - 1) << "the menu stands right of restart";
        // Still the same buttons: a tap on the one at the right in Arabic restarts.
        EXPECT_EQ(run.engine.raycast(run.screenPointOf(*run.find("DugmeRestart"))), run.find("DugmeRestart"));
    }
}

}  // namespace
