#pragma once
// Geometry of the framed window background for a size w x h: the lengths of its border edges, the highlight
// width and the texture tiles of its inner area (cut at the right and bottom, never scaled).
#include <cstdint>
#include <optional>
#include <vector>

namespace vt {

class CommonBgLayout {
public:
    static constexpr double TILE_W = 276;
    static constexpr double TILE_H = 158;

    struct Tile {
        double x = 0, y = 0;
        double width = TILE_W, height = TILE_H;
        // Texture coordinates of the right and bottom edges in the tile's own 0..1 space.
        double u = 1, v = 1;
    };

    double edgeY = 0;  // L: length of the vertical border edges
    double edgeX = 0;  // M: length of the horizontal border edges
    int32_t columns = 0, rows = 0;
    double fx = 1, fy = 1;
    std::vector<Tile> tiles;  // row by row

    static CommonBgLayout compute(double w, double h);
    // The highlight's width: w - 24 below 692, else its own width (none).
    static std::optional<double> highlightWidth(double w);
};

}  // namespace vt
