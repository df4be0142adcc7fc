#pragma once
// The progress screen's grid of one operation: a square cell per fact,
// coloured by the fact's state, with the numbers along the top and the left
// and the operation's sign in the corner.

#include <optional>

#include "eng/math.hpp"
#include "eng/object.hpp"
#include "progress/object_pool.hpp"
#include "learning/summary.hpp"

namespace progress {

// The signs of + - x division as the screen writes them.
inline constexpr const char* kSigns[] = {"+", "\xE2\x88\x92", "\xC3\x97", "\xC3\xB7"};

// Where the cells and numbers of a grid `span` numbers a side go in an area
// `area` wide and high: square cells, one row and one column more for the
// numbers, the whole centred across the area. On a big grid only every
// fifth number is written.
struct GridGeometry {
    float cell = 0;       // a cell's side, world units
    float left = 0;       // the empty width before the grid
    int stride = 1;       // every stride-th number is written
    float labelSize = 0;  // the numbers' character size

    // The centre of the cell in column `col` and row `row`, from the area's
    // top-left corner; column 0 and row 0 hold the numbers.
    eng::Vec3 at(float col, float row) const { return {left + (col + 0.5f) * cell, -(row + 0.5f) * cell, 0}; }

    // The fact cell (row and column from 0, the numbers not counted) under a
    // point measured from the area's top-left corner, x right and y up;
    // nothing for a point off the cells of a grid `span` numbers a side.
    struct Index {
        int row, col;
    };
    std::optional<Index> cellAt(eng::Vec2 point, int span) const;
};

GridGeometry gridGeometry(int span, eng::Vec2 area);

// Draws grid `g` of operation `op` (1..4) under `parent`, in an area `area`
// wide and high: the cells from `cells`, the numbers and the sign from
// `labels`.
void drawFactGrid(const learning::Grid& g, int op, eng::GameObject& parent, eng::Vec2 area, ObjectPool& cells,
                  ObjectPool& labels);

}  // namespace progress
