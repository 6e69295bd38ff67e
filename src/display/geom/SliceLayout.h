#pragma once
// Geometry of the stretching slices, apart from drawing: where each piece of a nine-slice or three-slice goes
// and how large it is, from the pieces' texture sizes and the slice's size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt {

class SliceLayout {
public:
    struct Size {
        double width = 0;
        double height = 0;
    };
    struct Piece {
        double x = 0, y = 0;
        double width = 0, height = 0;
    };

    // Nine pieces row by row from the top; corners keep their size, edges stretch along their side, the
    // centre both ways.
    static std::array<Piece, 9> grid9(const std::array<Size, 9>& pieces, int32_t w, int32_t h);
    // Three pieces in a row (broadwise) or a column; the ends keep their size, the middle stretches.
    static std::array<Piece, 3> grid3(const std::array<Size, 3>& pieces, int32_t w, int32_t h, bool broadwise);
};

}  // namespace vt
