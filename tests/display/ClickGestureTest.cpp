/*
 * Checks how a press is judged to be a click, with times in milliseconds passed in by hand, so no
 * clock is needed. began sets the starting point, moved reports crossings of the edge and
 * remembers too long a move, and ended gives the verdict and readies the object for the next
 * touch.
 */
#include <gtest/gtest.h>

#include "display/panel/ClickGesture.h"

using namespace vt;

TEST(ClickGesture, TimeAndDistanceRule) {
    struct Case {
        int64_t heldMs;
        std::vector<std::pair<double, double>> moves;
        bool click;
    };
    // Both limits are inclusive: 200 ms still clicks and 201 does not. A move by 4, 4 covers about
    // 5.66 and so spoils the click for the rest of the press.
    const Case cases[] = {
        {200, {}, true},
        {201, {}, false},
        {0, {{3, 4}}, true},           // distance exactly 5
        {0, {{4, 4}}, false},          // beyond 5
        {0, {{4, 4}, {0, 0}}, false},  // coming back does not restore it
    };
    for (const auto& c : cases) {
        ClickGesture g;
        g.began(100, 100, 1000);
        for (auto [dx, dy] : c.moves) g.moved(100 + dx, 100 + dy, true);
        auto r = g.ended(1000 + c.heldMs);
        EXPECT_TRUE(r.hadPress);
        EXPECT_EQ(r.click, c.click) << c.heldMs << " " << c.moves.size();
    }
}

TEST(ClickGesture, ReleaseRestoresClickingForTheNextTouch) {
    ClickGesture g;
    g.began(0, 0, 0);
    g.moved(10, 0, true);
    EXPECT_FALSE(g.ended(10).click);
    g.began(0, 0, 20);
    EXPECT_TRUE(g.ended(30).click);
}

TEST(ClickGesture, ReleaseWithoutPress) {
    ClickGesture g;
    auto r = g.ended(5);
    EXPECT_FALSE(r.hadPress);
    EXPECT_FALSE(r.click);
}

TEST(ClickGesture, LeavingAndEnteringAreReportedOnce) {
    ClickGesture g;
    g.began(0, 0, 0);
    EXPECT_EQ(g.moved(1, 0, true), ClickGesture::Crossing::None);
    EXPECT_EQ(g.moved(50, 0, false), ClickGesture::Crossing::Left);
    EXPECT_EQ(g.moved(60, 0, false), ClickGesture::Crossing::None);
    EXPECT_EQ(g.moved(1, 0, true), ClickGesture::Crossing::Entered);
    EXPECT_EQ(g.moved(2, 0, true), ClickGesture::Crossing::None);
}

TEST(ClickGesture, ANewTouchStartsInside) {
    ClickGesture g;
    g.began(0, 0, 0);
    EXPECT_EQ(g.moved(50, 0, false), ClickGesture::Crossing::Left);
    g.ended(10);
    // The last touch ended outside. If began kept that state, the next exit would report None
    // instead of Left.
    g.began(0, 0, 20);
    EXPECT_EQ(g.moved(50, 0, false), ClickGesture::Crossing::Left);
}
