// Where the progress screen's grid goes in its area: the smallest and the
// widest grids of each operation fit the area, sit centred across it, and
// write every number only while the numbers still fit their cells.

#include <gtest/gtest.h>

#include "progress/fact_grid.hpp"
#include "progress/progress_screen.hpp"

namespace {

TEST(FactGridGeometry, FitsCentredAndThinsTheNumbersOnBigGrids) {
    const eng::Vec2 area = progress::ProgressScreen::kGridArea;
    for (int span : {11, 13, 21, 26, 27, 41, learning::kMaxGridSpan}) {
        SCOPED_TRACE(span);
        const progress::GridGeometry g = progress::gridGeometry(span, area);
        // The numbers' row and column plus the cells, from edge to edge.
        const eng::Vec3 first = g.at(0, 0), last = g.at(static_cast<float>(span), static_cast<float>(span));
        EXPECT_NEAR(first.x - g.cell / 2, area.x - (last.x + g.cell / 2), 1e-4f);
        EXPECT_GE(first.x - g.cell / 2, -1e-4f);
        EXPECT_LE(-(last.y - g.cell / 2), area.y + 1e-4f);
        EXPECT_EQ(g.stride, span > 26 ? 5 : 1);
        EXPECT_LE(g.labelSize, 0.3f);
        if (g.stride == 1) {
            EXPECT_LE(g.labelSize, g.cell);
        }
    }
}

}  // namespace
