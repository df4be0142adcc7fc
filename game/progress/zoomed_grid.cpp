#include "progress/zoomed_grid.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "progress/colours.hpp"

namespace progress {
namespace {

constexpr float kOutline = 0.06f;  // the window's outline on the overview

// Sizes and colours a cell of state `state`.
void paint(eng::GameObject& o, learning::FactState state, float side) {
    eng::SpriteRenderer& s = *o.renderer();
    s.size = {side, side};
    const auto i = static_cast<std::size_t>(state);
    s.color = kStateColours[i].color;
    s.texture = std::string(kStateMarks[i]);
}

}  // namespace

int zoomSpan(const learning::Grid& g) { return std::min(kZoomCells, g.span()); }

ZoomWindow zoomWindow(const learning::Grid& g, ZoomWindow from, int row, int col, bool centred) {
    const int n = zoomSpan(g);
    auto place = [&](int first, int at) {
        if (centred) first = at - (n - 1) / 2;
        first = std::clamp(first, at - n + 1, at);
        return std::clamp(first, g.lo, g.hi - n + 1);
    };
    return {place(from.row, row), place(from.col, col)};
}

std::optional<GridGeometry::Index> zoomCellAt(eng::Vec2 point, int span) {
    const int col = static_cast<int>(std::floor((point.x - kZoomNumbers) / kZoomCell));
    const int row = static_cast<int>(std::floor((-point.y - kZoomNumbers) / kZoomCell));
    if (col < 0 || row < 0 || col >= span || row >= span) return std::nullopt;
    return GridGeometry::Index{row, col};
}

eng::Vec3 zoomCellCentre(int i, int j) {
    return {kZoomNumbers + (static_cast<float>(j) + 0.5f) * kZoomCell,
            -(kZoomNumbers + (static_cast<float>(i) + 0.5f) * kZoomCell), 0};
}

void drawZoomedGrid(const learning::Grid& g, int op, ZoomWindow w, eng::GameObject& block, ObjectPool& cells,
                    ObjectPool& labels) {
    const int n = zoomSpan(g);
    std::size_t used = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            eng::GameObject& o = cells.take(used++, block);
            o.setName("ZoomCell" + std::to_string(used));
            o.setLocalPosition(zoomCellCentre(i, j));
            paint(o, g.at(w.row + i, w.col + j), kZoomCell * 0.9f);
        }
    cells.hideFrom(used);

    std::size_t written = 0;
    auto label = [&](eng::Vec3 at, const std::string& s, bool bold) {
        eng::GameObject& o = labels.take(written++, block);
        o.setLocalPosition(at);
        o.text()->text = s;
        o.text()->characterSize = 0.4f;
        o.text()->bold = bold;
    };
    label({kZoomNumbers / 2, -kZoomNumbers / 2, 0}, kSigns[op - 1], true);
    for (int k = 0; k < n; ++k) {
        const eng::Vec3 cell = zoomCellCentre(k, k);
        label({cell.x, -kZoomNumbers / 2, 0}, std::to_string(w.col + k), false);
        label({kZoomNumbers / 2, cell.y, 0}, std::to_string(w.row + k), false);
    }
    labels.hideFrom(written);
}

void drawOverview(const learning::Grid& g, ZoomWindow w, eng::GameObject& overview, ObjectPool& cells,
                  ObjectPool& outline) {
    const int n = g.span();
    const float cell = kOverviewSide / static_cast<float>(n);
    std::size_t used = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            eng::GameObject& o = cells.take(used++, overview);
            o.setLocalPosition({(static_cast<float>(c) + 0.5f) * cell, -(static_cast<float>(r) + 0.5f) * cell, 0});
            paint(o, g.at(g.lo + r, g.lo + c), cell * 0.86f);
            o.renderer()->texture.clear();  // colours only: the marks are too small to read here
        }
    cells.hideFrom(used);

    // The window's outline: four bars just outside its cells.
    const float side = cell * static_cast<float>(zoomSpan(g));
    const float left = cell * static_cast<float>(w.col - g.lo), top = -cell * static_cast<float>(w.row - g.lo);
    const struct {
        float x, y, w, h;
    } bars[4] = {{left + side / 2, top, side + kOutline, kOutline},
                 {left + side / 2, top - side, side + kOutline, kOutline},
                 {left, top - side / 2, kOutline, side + kOutline},
                 {left + side, top - side / 2, kOutline, side + kOutline}};
    for (std::size_t i = 0; i < 4; ++i) {
        eng::GameObject& o = outline.take(i, overview);
        o.setLocalPosition({bars[i].x, bars[i].y, -0.05f});
        o.renderer()->size = {bars[i].w, bars[i].h};
        o.renderer()->color = kChosenColour.color;
    }
}

std::optional<GridGeometry::Index> overviewFactAt(const learning::Grid& g, eng::Vec2 point) {
    const int n = g.span();
    const float cell = kOverviewSide / static_cast<float>(n);
    const int col = static_cast<int>(std::floor(point.x / cell)), row = static_cast<int>(std::floor(-point.y / cell));
    if (col < 0 || row < 0 || col >= n || row >= n) return std::nullopt;
    return GridGeometry::Index{row, col};
}

}  // namespace progress
