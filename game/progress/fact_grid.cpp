#include "progress/fact_grid.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "progress/colours.hpp"

namespace progress {

GridGeometry gridGeometry(int span, eng::Vec2 area) {
    GridGeometry g;
    // One extra row and column hold the numbers. In an area 8 by 6 with span 11, a cell is 6 / 12
    // = 0.5 and the width left over each side is (8 - 6) / 2 = 1.
    g.cell = std::min(area.x, area.y) / static_cast<float>(span + 1);
    g.left = (area.x - g.cell * static_cast<float>(span + 1)) / 2;
    g.stride = span > 26 ? 5 : 1;
    g.labelSize = std::min(std::max(g.cell * 0.6f, g.stride > 1 ? 0.2f : 0.0f), 0.3f);
    return g;
}

std::optional<GridGeometry::Index> GridGeometry::cellAt(eng::Vec2 point, int span) const {
    if (cell <= 0) return std::nullopt;
    // The final -1 skips the number strip, which comes out as -1. With cell 0.5 and left 1, the
    // point (2.3, -0.7) gives column 2 - 1 = 1 and row 1 - 1 = 0.
    const float col = std::floor((point.x - left) / cell) - 1, row = std::floor(-point.y / cell) - 1;
    if (col < 0 || row < 0 || col >= static_cast<float>(span) || row >= static_cast<float>(span)) return std::nullopt;
    return Index{static_cast<int>(row), static_cast<int>(col)};
}

void drawFactGrid(const learning::Grid& g, int op, eng::GameObject& parent, eng::Vec2 area, ObjectPool& cells,
                  ObjectPool& labels) {
    const int n = g.span();
    const GridGeometry geo = gridGeometry(n, area);

    std::size_t used = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            eng::GameObject& o = cells.take(used++, parent);
            o.setLocalPosition(geo.at(static_cast<float>(c + 1), static_cast<float>(r + 1)));
            eng::SpriteRenderer& s = *o.renderer();
            s.size = {geo.cell * 0.88f, geo.cell * 0.88f};
            const auto state = static_cast<std::size_t>(g.at(g.lo + r, g.lo + c));
            s.color = kStateColours[state].color;
            s.texture = std::string(kStateMarks[state]);
        }
    cells.hideFrom(used);

    std::size_t written = 0;
    eng::GameObject& corner = labels.take(written++, parent);
    corner.setLocalPosition(geo.at(0, 0));
    corner.text()->text = kSigns[op - 1];
    corner.text()->characterSize = std::max(geo.cell * 0.7f, 0.25f);
    corner.text()->bold = true;
    for (int i = 0; i < n; ++i) {
        const int number = g.lo + i;
        if (number % geo.stride != 0) continue;
        for (int side = 0; side < 2; ++side) {
            eng::GameObject& o = labels.take(written++, parent);
            o.setLocalPosition(side == 0 ? geo.at(static_cast<float>(i + 1), 0) : geo.at(0, static_cast<float>(i + 1)));
            o.text()->text = std::to_string(number);
            o.text()->characterSize = geo.labelSize;
            o.text()->bold = false;
        }
    }
    labels.hideFrom(written);
}

}  // namespace progress
