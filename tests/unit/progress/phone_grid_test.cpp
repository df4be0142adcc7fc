// The progress screen's pieces for a phone: the zoomed block's window over
// the grid, where a tap falls on the block and on the overview, and a fact
// set's name put in two lines without breaking its sums.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "progress/program_sheet.hpp"
#include "progress/zoomed_grid.hpp"

namespace {

learning::Grid grid(int lo, int hi) {
    learning::Grid g;
    g.lo = lo;
    g.hi = hi;
    g.cells.assign(static_cast<std::size_t>(g.span() * g.span()), learning::FactState{});
    return g;
}

TEST(ZoomWindow, HoldsTheFactMovingAsLittleAsItTakesAndStaysOnTheGrid) {
    struct Case {
        int lo, hi;
        progress::ZoomWindow from;
        int row, col;
        bool centred;
        progress::ZoomWindow want;
    };
    const Case cases[] = {
        {0, 10, {4, 4}, 5, 6, false, {4, 4}},    // already inside: stays
        {0, 10, {4, 4}, 8, 2, false, {5, 2}},    // past its bottom and left: just enough
        {0, 10, {4, 4}, 10, 10, false, {7, 7}},  // the last fact: the window's last row and column
        {0, 10, {4, 4}, 7, 7, true, {6, 6}},     // centred on the fact
        {0, 10, {4, 4}, 0, 10, true, {0, 7}},    // centred, but kept on the grid
        {1, 12, {1, 1}, 12, 1, true, {9, 1}},    // a grid from 1
        {0, 2, {0, 0}, 2, 2, false, {0, 0}},     // a grid smaller than the window shows whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        const progress::ZoomWindow w = progress::zoomWindow(grid(c.lo, c.hi), c.from, c.row, c.col, c.centred);
        EXPECT_EQ(w.row, c.want.row);
        EXPECT_EQ(w.col, c.want.col);
    }
    EXPECT_EQ(progress::zoomSpan(grid(0, 2)), 3);
}

TEST(ZoomedBlock, EachCellTakesItsWholeSquareAndNothingOffTheCells) {
    using progress::kZoomCell;
    using progress::kZoomNumbers;
    const int n = progress::kZoomCells;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const eng::Vec3 c = progress::zoomCellCentre(i, j);
            // Just inside each corner of the cell's square, gaps included.
            for (float dx : {-0.49f, 0.49f})
                for (float dy : {-0.49f, 0.49f}) {
                    const auto at = progress::zoomCellAt({c.x + dx * kZoomCell, c.y + dy * kZoomCell}, n);
                    ASSERT_TRUE(at);
                    EXPECT_EQ(at->row, i);
                    EXPECT_EQ(at->col, j);
                }
        }
    // The numbers' row and column, and past the last cell.
    EXPECT_FALSE(progress::zoomCellAt({kZoomNumbers / 2, -kZoomNumbers - 0.1f}, n));
    EXPECT_FALSE(progress::zoomCellAt({kZoomNumbers + 0.1f, -kZoomNumbers / 2}, n));
    EXPECT_FALSE(progress::zoomCellAt({progress::kZoomSide + 0.01f, -kZoomNumbers - 0.1f}, n));
    EXPECT_FALSE(progress::zoomCellAt({kZoomNumbers + 0.1f, -progress::kZoomSide - 0.01f}, n));

    // The overview: its corners' facts, and nothing beside it.
    const learning::Grid g = grid(0, 12);
    const float side = progress::kOverviewSide;
    const auto first = progress::overviewFactAt(g, {0.01f, -0.01f});
    const auto last = progress::overviewFactAt(g, {side - 0.01f, -side + 0.01f});
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->row + first->col, 0);
    EXPECT_EQ(last->row, 12);
    EXPECT_EQ(last->col, 12);
    EXPECT_FALSE(progress::overviewFactAt(g, {side + 0.01f, -1}));
    EXPECT_FALSE(progress::overviewFactAt(g, {1, 0.01f}));
}

TEST(FactSetName, TwoLinesNeverBreakASum) {
    const std::pair<const char*, const char*> cases[] = {
        {"to 12 + 12 and 12 \xC3\x97 12", "to 12 + 12\nand 12 \xC3\x97 12"},
        {"within 10", "within\n10"},
        // Numbers with their words (Korean), broken between the two sums.
        {"12 + 12\xEC\x99\x80 12 \xC3\x97 12\xEA\xB9\x8C\xEC\xA7\x80",
         "12 + 12\xEC\x99\x80\n12 \xC3\x97 12\xEA\xB9\x8C\xEC\xA7\x80"},
        // A lone sum has nowhere to break.
        {"9 + 9", "9 + 9"},
        {"\xE5\x88\xB0", "\xE5\x88\xB0"},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(progress::factSetInTwoLines(name), want) << name;
}

}  // namespace
