#include <gtest/gtest.h>

#include "display/geom/CommonBgLayout.h"
#include "display/geom/SliceLayout.h"

using namespace vt;

TEST(SliceLayout, NineSliceFromTenPixelCorners) {
    std::array<SliceLayout::Size, 9> s;
    s.fill({10, 10});
    auto p = SliceLayout::grid9(s, 200, 100);
    EXPECT_DOUBLE_EQ(p[4].x, 10);
    EXPECT_DOUBLE_EQ(p[4].y, 10);
    EXPECT_DOUBLE_EQ(p[4].width, 180);
    EXPECT_DOUBLE_EQ(p[4].height, 80);
    for (int i : {2, 5, 8}) EXPECT_DOUBLE_EQ(p[i].x, 190);
    for (int i : {6, 7, 8}) EXPECT_DOUBLE_EQ(p[i].y, 90);
    // Corners keep their size; edges stretch along their side only.
    EXPECT_DOUBLE_EQ(p[0].width, 10);
    EXPECT_DOUBLE_EQ(p[1].height, 10);
    EXPECT_DOUBLE_EQ(p[1].width, 180);
    EXPECT_DOUBLE_EQ(p[3].width, 10);
    EXPECT_DOUBLE_EQ(p[3].height, 80);
}

TEST(SliceLayout, NineSliceCutsTheMiddleToWholePixels) {
    std::array<SliceLayout::Size, 9> s;
    s.fill({10.5, 7.25});
    auto p = SliceLayout::grid9(s, 100, 50);
    EXPECT_DOUBLE_EQ(p[4].width, 79);   // int(100 - 21)
    EXPECT_DOUBLE_EQ(p[4].height, 35);  // int(50 - 14.5)
    EXPECT_DOUBLE_EQ(p[5].x, 10.5 + 79);
}

TEST(SliceLayout, ThreeSliceEitherDirection) {
    std::array<SliceLayout::Size, 3> s{{{12, 30}, {4, 30}, {12, 30}}};
    auto h = SliceLayout::grid3(s, 100, 999, true);
    EXPECT_DOUBLE_EQ(h[1].x, 12);
    EXPECT_DOUBLE_EQ(h[1].width, 76);
    EXPECT_DOUBLE_EQ(h[2].x, 88);
    for (const auto& q : h) EXPECT_DOUBLE_EQ(q.height, 30);  // h is not used
    auto v = SliceLayout::grid3(s, 999, 100, false);
    EXPECT_DOUBLE_EQ(v[1].y, 30);
    EXPECT_DOUBLE_EQ(v[1].height, 40);
    EXPECT_DOUBLE_EQ(v[2].y, 70);
    EXPECT_DOUBLE_EQ(v[1].width, 4);
}

// Piece sizes come from atlas files: a middle that no 32-bit integer holds sticks at the nearest end when it
// is cut (the plain conversion is undefined).
TEST(SliceLayout, MiddlesBeyondTheIntegerRangeAreClamped) {
    std::array<SliceLayout::Size, 9> s;
    s.fill({3e9, 3e9});
    auto nine = SliceLayout::grid9(s, 100, 100);
    EXPECT_DOUBLE_EQ(nine[4].width, -2147483648.0);
    EXPECT_DOUBLE_EQ(nine[4].height, -2147483648.0);
    std::array<SliceLayout::Size, 3> t{{{-3e9, 1}, {4, 1}, {-3e9, 1}}};
    EXPECT_DOUBLE_EQ(SliceLayout::grid3(t, 100, 0, true)[1].width, 2147483647.0);
    EXPECT_DOUBLE_EQ(SliceLayout::grid3(t, 0, 100, false)[1].height, 98);  // the ends are 1 high
}

TEST(CommonBgLayout, EdgesAndHighlight) {
    struct Row {
        double w, h, edgeX, edgeY;
    };
    for (auto r : {Row{300, 300, 269, 269}, Row{301, 301, 283, 283}, Row{301, 200, 283, 169}}) {
        auto l = CommonBgLayout::compute(r.w, r.h);
        EXPECT_DOUBLE_EQ(l.edgeX, r.edgeX) << r.w;
        EXPECT_DOUBLE_EQ(l.edgeY, r.edgeY) << r.h;
    }
    EXPECT_FALSE(CommonBgLayout::highlightWidth(692).has_value());
    EXPECT_EQ(CommonBgLayout::highlightWidth(691), 667);
}

TEST(CommonBgLayout, TilesAreCutAtTheLastColumnAndRow) {
    auto full = CommonBgLayout::compute(576, 182);  // inner 552 x 158
    EXPECT_EQ(full.columns, 2);
    EXPECT_EQ(full.rows, 1);
    EXPECT_DOUBLE_EQ(full.fx, 1);
    ASSERT_EQ(full.tiles.size(), 2u);
    EXPECT_DOUBLE_EQ(full.tiles[1].x, 12 + 276);
    EXPECT_DOUBLE_EQ(full.tiles[1].width, 276);

    auto cut = CommonBgLayout::compute(577, 200);  // inner 553 x 176
    EXPECT_EQ(cut.columns, 3);
    EXPECT_EQ(cut.rows, 2);
    ASSERT_EQ(cut.tiles.size(), 6u);
    const auto& last = cut.tiles[5];
    EXPECT_NEAR(last.u, 1.0 / 276, 1e-12);
    EXPECT_DOUBLE_EQ(last.width, 1);
    EXPECT_NEAR(last.v, 18.0 / 158, 1e-12);
    EXPECT_DOUBLE_EQ(last.height, 18);
    EXPECT_DOUBLE_EQ(last.y, 12 + 158);
    // Last column of the first row: cut in width only; last row of the first column: in height only.
    EXPECT_DOUBLE_EQ(cut.tiles[2].height, 158);
    EXPECT_DOUBLE_EQ(cut.tiles[2].v, 1);
    EXPECT_DOUBLE_EQ(cut.tiles[3].width, 276);
    EXPECT_DOUBLE_EQ(cut.tiles[3].height, 18);
}
