/*
 * Computes edge lengths and inner tiles from the window size alone, without drawing.
 */
#include "display/geom/CommonBgLayout.h"

#include <cmath>

namespace vt {

CommonBgLayout CommonBgLayout::compute(double w, double h) {
    CommonBgLayout l;
    // Up to 300 the edge follows the size (200 gives 169); above that it stays at 283.
    l.edgeY = h > 300 ? 283 : h - 31;
    l.edgeX = w > 300 ? 283 : w - 31;
    // The inner area lies 12 inside each side. For w = 438, iw is 414, giving 2 columns and fx = 1
    // - (552 - 414) / 276 = 0.5, so the last tile is 138 wide. A width of 24 or less gives no
    // columns and no tiles.
    const double iw = w - 24, ih = h - 24;
    l.columns = static_cast<int32_t>(std::ceil(iw / TILE_W));
    l.rows = static_cast<int32_t>(std::ceil(ih / TILE_H));
    l.fx = 1 - (l.columns * TILE_W - iw) / TILE_W;
    l.fy = 1 - (l.rows * TILE_H - ih) / TILE_H;
    for (int32_t r = 0; r < l.rows; ++r) {
        for (int32_t k = 0; k < l.columns; ++k) {
            Tile t;
            t.x = 12 + k * TILE_W;
            t.y = 12 + r * TILE_H;
            if (k == l.columns - 1) {
                t.u = l.fx;
                t.width = static_cast<int32_t>(l.fx * TILE_W);
            }
            if (r == l.rows - 1) {
                t.v = l.fy;
                t.height = static_cast<int32_t>(l.fy * TILE_H);
            }
            l.tiles.push_back(t);
        }
    }
    return l;
}

std::optional<double> CommonBgLayout::highlightWidth(double w) {
    if (w < 692) return w - 24;
    return std::nullopt;
}

}  // namespace vt
