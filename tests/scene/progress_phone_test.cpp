// The progress screen on a phone: its own layout, chosen by how big the
// page's pixels are rather than by the screen's pixels; every fact of a
// grid chosen by touch (the overview, then a cell of the zoomed block) and
// by the arrow keys; the two pages; and a change of shape at run time that
// keeps the operation, the fact and the page. A wide screen keeps the
// layout where a tap on the grid chooses its fact at once.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "progress/fact_grid.hpp"
#include "progress/progress_screen.hpp"
#include "progress/two_layouts.hpp"
#include "progress/zoomed_grid.hpp"
#include "scene/menu_support.hpp"

namespace menu_tests {
namespace {

using progress::ProgressScreen;

constexpr int kPhoneW = 2532, kPhoneH = 1170;  // 844 x 390 page pixels, three device pixels each

void useShape(SceneRun& run, int w, int h, float ratio) {
    run.engine.setScreenSize(w, h);
    run.engine.setDevicePixelRatio(ratio);
    run.frame();
}

ProgressScreen& open(SceneRun& run, int w, int h, float ratio) {
    run.engine.setScreenSize(w, h);
    run.engine.setDevicePixelRatio(ratio);
    openProgressScreen(run);
    run.frame();
    return behaviourOn<ProgressScreen>(run, "ProgressScreen");
}

const learning::Grid& gridShown(const ProgressScreen& screen) {
    return screen.summary().grids.at(static_cast<std::size_t>(screen.operacija - 1));
}

// Taps the overview on the fact at row and column numbers.
void tapOverview(SceneRun& run, const ProgressScreen& screen, int row, int col) {
    const learning::Grid& g = gridShown(screen);
    const float cell = progress::kOverviewSide / static_cast<float>(g.span());
    const eng::Vec3 corner = screen.Overview->position();
    run.tap(run.engine.worldToScreen({corner.x + (static_cast<float>(col - g.lo) + 0.5f) * cell,
                                      corner.y - (static_cast<float>(row - g.lo) + 0.5f) * cell, corner.z}));
}

std::string rowAndColumn(int row, int col) {
    return "Row " + std::to_string(row) + ", column " + std::to_string(col) + ":";
}

TEST(ProgressOnPhone, TheLayoutFollowsTheSizeOfThePagesPixels) {
    struct Shape {
        int w, h;
        float ratio;
        bool phone;
    };
    const Shape shapes[] = {
        {kPhoneW, kPhoneH, 3, true},   // a phone held sideways
        {1170, 2532, 3, true},         // and upright
        {800, 450, 1, true},           // a small desktop window
        {1024, 768, 1, true},          // where the wide layout's texts would be 11.5 page pixels
        {kPhoneW, kPhoneH, 1, false},  // a large monitor with as many pixels as the phone
        {1280, 720, 1, false},
        {1920, 1080, 1, false},
        {2360, 1640, 2, false},        // a tablet
    };
    for (const Shape& s : shapes) {
        SceneRun run;
        ProgressScreen& screen = open(run, s.w, s.h, s.ratio);
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " at " + std::to_string(s.ratio));
        EXPECT_EQ(screen.phoneLayout, s.phone);
        EXPECT_EQ(shown(screen.Overview), s.phone);
        EXPECT_EQ(shown(screen.PageButtons.at(0)), s.phone);
        // The wide layout shows the grid and the charts at once.
        EXPECT_TRUE(shown(screen.Mreza));
        EXPECT_EQ(shown(screen.Dani), !s.phone);
    }
}

TEST(ProgressOnPhone, EveryFactIsChosenByTheOverviewThenACellOfTheBlock) {
    SceneRun run;
    ProgressScreen& screen = open(run, kPhoneW, kPhoneH, 3);
    ASSERT_TRUE(screen.phoneLayout);
    for (int op = 1; op <= 4; ++op) {
        run.tap(*screen.DugmeOperacija.at(static_cast<std::size_t>(op - 1)));
        const learning::Grid& g = gridShown(screen);
        const int n = progress::zoomSpan(g);
        std::set<std::pair<int, int>> chosen;
        // Overview taps a block apart, then every cell of the block it shows.
        for (int r = g.lo;; r = std::min(r + n, g.hi)) {
            for (int c = g.lo;; c = std::min(c + n, g.hi)) {
                tapOverview(run, screen, r, c);
                ASSERT_EQ(std::make_pair(screen.izabraniRed, screen.izabranaKolona), std::make_pair(r, c));
                for (int k = 1; k <= n * n; ++k) {
                    eng::GameObject* cell = run.find("ZoomCell" + std::to_string(k));
                    ASSERT_NE(cell, nullptr) << k;
                    run.tap(*cell);
                    const int row = screen.izabraniRed, col = screen.izabranaKolona;
                    // The cell k rows and columns into the block is the fact of its numbers.
                    EXPECT_EQ(row, screen.zoom.row + (k - 1) / n);
                    EXPECT_EQ(col, screen.zoom.col + (k - 1) % n);
                    EXPECT_EQ(screen.Primer->text()->text.rfind(rowAndColumn(row, col), 0), 0u)
                        << screen.Primer->text()->text;
                    chosen.insert({row, col});
                }
                if (c == g.hi) break;
            }
            if (r == g.hi) break;
        }
        EXPECT_EQ(chosen.size(), static_cast<std::size_t>(g.span() * g.span())) << "operation " << op;
    }
}

TEST(ProgressOnPhone, TheArrowKeysReachEveryFactAndTheBlockFollows) {
    SceneRun run;
    ProgressScreen& screen = open(run, kPhoneW, kPhoneH, 3);
    ASSERT_TRUE(run.tabTo("Mreza"));
    const learning::Grid& g = gridShown(screen);
    const int n = progress::zoomSpan(g);
    std::set<std::pair<int, int>> chosen;
    auto press = [&](eng::Key k) {
        run.pressKey(k);
        EXPECT_EQ(run.focused(), "Mreza");  // the arrows stay on the grid
        const int i = screen.izabraniRed - screen.zoom.row, j = screen.izabranaKolona - screen.zoom.col;
        EXPECT_TRUE(i >= 0 && i < n && j >= 0 && j < n) << screen.izabraniRed << "," << screen.izabranaKolona;
        chosen.insert({screen.izabraniRed, screen.izabranaKolona});
    };
    for (int i = 0; i < g.span(); ++i) {
        press(eng::Key::Up);
        press(eng::Key::Left);
    }
    EXPECT_EQ(std::make_pair(screen.izabraniRed, screen.izabranaKolona), std::make_pair(g.lo, g.lo));
    // Row by row, right along one and back along the next.
    for (int r = 0; r < g.span(); ++r) {
        for (int c = 1; c < g.span(); ++c) press(r % 2 == 0 ? eng::Key::Right : eng::Key::Left);
        press(eng::Key::Down);
    }
    EXPECT_EQ(chosen.size(), static_cast<std::size_t>(g.span() * g.span()));
}

TEST(ProgressOnPhone, OnAWideScreenATapOnTheGridChoosesItsFactAtOnce) {
    SceneRun run;
    ProgressScreen& screen = open(run, 1280, 720, 1);
    ASSERT_FALSE(screen.phoneLayout);
    const learning::Grid& g = gridShown(screen);
    const progress::GridGeometry geo = progress::gridGeometry(g.span(), ProgressScreen::kGridArea);
    const eng::Vec3 corner = screen.Mreza->position();
    for (auto [row, col] : {std::pair{2, 9}, std::pair{10, 0}, std::pair{5, 5}}) {
        const eng::Vec3 at = geo.at(static_cast<float>(col - g.lo + 1), static_cast<float>(row - g.lo + 1));
        run.tap(run.engine.worldToScreen({corner.x + at.x, corner.y + at.y, corner.z}));
        EXPECT_EQ(std::make_pair(screen.izabraniRed, screen.izabranaKolona), std::make_pair(row, col));
    }
    EXPECT_EQ(run.find("ZoomCell1"), nullptr);
}

TEST(ProgressOnPhone, ThePagesAndAChangeOfShapeKeepTheOperationTheFactAndThePage) {
    SceneRun run;
    run.engine.device().saveDocument = [](const std::string& name, const std::string&) { return name; };
    ProgressScreen& screen = open(run, kPhoneW, kPhoneH, 3);
    EXPECT_EQ(screen.PageTexts.at(0)->text()->text, "Grid");
    EXPECT_EQ(screen.PageTexts.at(1)->text()->text, "Charts");
    run.tap(*screen.DugmeOperacija.at(2));
    tapOverview(run, screen, 9, 3);
    EXPECT_EQ(tabRound(run), (std::set<std::string>{"ProgressBack", "DugmePodesavanja", "DugmeOperacija1",
                                                    "DugmeOperacija2", "DugmeOperacija3", "DugmeOperacija4",
                                                    "DugmeStrana1", "DugmeStrana2", "Mreza", "DugmeProgram"}));

    run.tap(*screen.PageButtons.at(1));
    EXPECT_EQ(screen.page, 1);
    EXPECT_FALSE(shown(screen.Mreza));
    EXPECT_FALSE(shown(screen.DugmeOperacija.at(0)));
    for (const eng::GameObject* o : {screen.Dani, screen.Tacnost, screen.DugmeIzvestaj, screen.DugmeZaboravi})
        EXPECT_TRUE(shown(o)) << o->name();
    EXPECT_EQ(tabRound(run), (std::set<std::string>{"ProgressBack", "DugmePodesavanja", "DugmeStrana1",
                                                    "DugmeStrana2", "DugmeIzvestaj", "DugmeZaboravi"}));

    // The window grows wide: the whole screen shows, the fact still chosen.
    useShape(run, 1280, 720, 1);
    EXPECT_FALSE(screen.phoneLayout);
    EXPECT_TRUE(shown(screen.Mreza));
    EXPECT_TRUE(shown(screen.Dani));
    EXPECT_EQ(screen.operacija, 3);
    EXPECT_EQ(screen.Primer->text()->text.rfind(rowAndColumn(9, 3), 0), 0u) << screen.Primer->text()->text;

    // Back to the phone: the charts' page again, and the grid's with its fact.
    useShape(run, kPhoneW, kPhoneH, 3);
    EXPECT_TRUE(screen.phoneLayout);
    EXPECT_EQ(screen.page, 1);
    EXPECT_FALSE(shown(screen.Mreza));
    run.tap(*screen.PageButtons.at(0));
    EXPECT_TRUE(shown(screen.Mreza));
    EXPECT_FALSE(shown(screen.Dani));
    EXPECT_EQ(std::make_pair(screen.izabraniRed, screen.izabranaKolona), std::make_pair(9, 3));
    EXPECT_EQ(screen.operacija, 3);
}

}  // namespace
}  // namespace menu_tests
