/*
 * Places slice pieces by giving the stretching middle whatever the fixed ends leave of the wanted
 * size.
 */
#include "display/geom/SliceLayout.h"

#include "platform/runtime/IntCut.h"

namespace vt {

std::array<SliceLayout::Piece, 9> SliceLayout::grid9(const std::array<Size, 9>& s, int32_t w, int32_t h) {
    std::array<Piece, 9> p;
    for (std::size_t i = 0; i < 9; ++i) p[i] = {0, 0, s[i].width, s[i].height};
    // The top row sets the column widths and the left column the row heights, so pieces 0, 2 and 6
    // stand for their whole column or row. With w = 100 and ends of 10 and 15, mw is 75 and the
    // columns start at 0, 10 and 85.
    const double mw = runtime::cutToInt32(w - s[0].width - s[2].width);
    const double mh = runtime::cutToInt32(h - s[0].height - s[6].height);
    const double col[3] = {0, s[0].width, s[0].width + mw};
    const double row[3] = {0, s[0].height, s[0].height + mh};
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            Piece& q = p[r * 3 + c];
            q.x = col[c];
            q.y = row[r];
            // The centre meets both conditions and stretches both ways, a corner meets neither.
            if (c == 1) q.width = mw;
            if (r == 1) q.height = mh;
        }
    }
    return p;
}

std::array<SliceLayout::Piece, 3> SliceLayout::grid3(const std::array<Size, 3>& s, int32_t w, int32_t h,
                                                     bool broadwise) {
    std::array<Piece, 3> p;
    for (std::size_t i = 0; i < 3; ++i) p[i] = {0, 0, s[i].width, s[i].height};
    if (broadwise) {
        const double mw = runtime::cutToInt32(w - s[0].width - s[2].width);
        p[1].x = s[0].width;
        p[1].width = mw;
        p[2].x = s[0].width + mw;
    } else {
        // Only the long side is worked out; across it each piece keeps its texture's size and
        // starts at 0.
        const double mh = runtime::cutToInt32(h - s[0].height - s[2].height);
        p[1].y = s[0].height;
        p[1].height = mh;
        p[2].y = s[0].height + mh;
    }
    return p;
}

}  // namespace vt
