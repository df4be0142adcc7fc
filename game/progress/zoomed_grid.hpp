#pragma once
// The grid as a phone shows it: the whole grid small, in colours only (the
// overview), and beside it a block of a few rows and columns of it with
// cells big enough for a fingertip and their numbers (the zoomed block).

#include <optional>

#include "eng/math.hpp"
#include "eng/object.hpp"
#include "progress/fact_grid.hpp"
#include "progress/object_pool.hpp"
#include "learning/summary.hpp"

namespace progress {

// The zoomed block: `kZoomCells` rows and columns, each cell a fingertip's
// 9 mm on a phone (1.45 world units), the numbers in a narrower row above
// and column beside them.
inline constexpr int kZoomCells = 4;
inline constexpr float kZoomCell = 1.45f;
inline constexpr float kZoomNumbers = 0.65f;
inline constexpr float kZoomSide = kZoomNumbers + kZoomCell * kZoomCells;
inline constexpr float kOverviewSide = 3.0f;

// The first row and column of a window of `kZoomCells` (fewer on a smaller
// grid) that holds the fact at `row`, `col`: the window `from` moved as
// little as it takes, or (`centred`) the one centred on the fact; always
// within grid `g`.
struct ZoomWindow {
    int row = 0, col = 0;
};
ZoomWindow zoomWindow(const learning::Grid& g, ZoomWindow from, int row, int col, bool centred);
// Rows and columns the window shows of grid `g`.
int zoomSpan(const learning::Grid& g);

// The centre of the zoomed block's cell `i` rows and `j` columns into the
// window, from the block's top-left corner.
eng::Vec3 zoomCellCentre(int i, int j);
// The cell (rows and columns into the window) under a point of a block
// showing `span` of them, measured from its top-left corner, x right and y
// up; nothing off its cells. Each cell takes the taps of its whole square,
// the gaps around it included.
std::optional<GridGeometry::Index> zoomCellAt(eng::Vec2 point, int span);

// Draws the window `w` of grid `g` (operation `op`, 1..4) under `block`:
// cells from `cells` (named "ZoomCell1".. row by row), the numbers and the
// sign from `labels`.
void drawZoomedGrid(const learning::Grid& g, int op, ZoomWindow w, eng::GameObject& block, ObjectPool& cells,
                    ObjectPool& labels);

// Draws grid `g` small under `overview` from `cells`, and the window `w`'s
// outline on it from `outline` (four bars).
void drawOverview(const learning::Grid& g, ZoomWindow w, eng::GameObject& overview, ObjectPool& cells,
                  ObjectPool& outline);

// The cell (row and column from 0) under a point of the overview, measured
// from its top-left corner, x right and y up; nothing off its cells.
std::optional<GridGeometry::Index> overviewFactAt(const learning::Grid& g, eng::Vec2 point);

}  // namespace progress
