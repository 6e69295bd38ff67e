#include <gtest/gtest.h>

#include "widgets/WidgetFixture.h"
#include "widgets/scroll/ScrollPanelOmni.h"

using namespace vt;

namespace {
class OmniTest : public test::WidgetFixture {
protected:
    void TearDown() override {
        if (view) view->removeFromParent(true);
        view.reset();
        WidgetFixture::TearDown();
    }
    void make(int dir, bool moveOut = true, int bw = 2560, int bh = 1440) {
        body = gpu::Quad::create(bw, bh);
        view = ScrollPanelOmni::create(body, 1280, 720, dir, moveOut);
        stage->addChild(view);
    }
    gpu::DisplayObjectPtr body;
    std::shared_ptr<ScrollPanelOmni> view;
};
}  // namespace

TEST_F(OmniTest, FlingOnOneAxisFromTheWeightedSteps) {
    make(ScrollPanelOmni::SCROLL_DIRECTION_X);
    body->setX(-600);
    double x = 900;
    down(x, 300);
    clock->advance(16);
    move(x -= 50, 300);  // past the click distance
    for (int d : {4, 8, 12, 16, 20}) {
        clock->advance(16);
        move(x -= d, 300);
    }
    const double afterDrag = body->x();
    clock->advance(30);
    up(x, 300);
    // D = 0x4 + 1x8 + 2x12 + 3x16 + 4x20 = 160 px over T = 160 ms: 1.0, then the factor.
    EXPECT_NEAR(view->easingSpeed(), -0.7, 1e-9);
    ASSERT_TRUE(view->isRolling());
    frameAfter(17);  // 47 ms after the last move
    EXPECT_DOUBLE_EQ(body->x(), afterDrag - 32);
    frameAfter(17);
    EXPECT_DOUBLE_EQ(body->x(), afterDrag - 32 - 10);
}

TEST_F(OmniTest, ADragInBothAxesNeverFlings) {
    make(ScrollPanelOmni::SCROLL_DIRECTION_BOTH);
    body->setX(-600);
    body->setY(-300);
    down(900, 500);
    for (int i = 1; i <= 6; ++i) {
        clock->advance(16);
        move(900 - 30 * i, 500 - 10 * i);
    }
    EXPECT_EQ(view->moveDirect(), ScrollPanelOmni::MOVE_DIRECT_ALL);
    EXPECT_LT(body->x(), -600);
    EXPECT_LT(body->y(), -300);
    up(900 - 180, 500 - 60);
    EXPECT_FALSE(view->isRolling());
}

TEST_F(OmniTest, WithoutMoveOutTheBodyStopsAtTheBound) {
    make(ScrollPanelOmni::SCROLL_DIRECTION_BOTH, false);
    down(300, 300);
    move(700, 310);  // to the right, past the left bound 0
    EXPECT_DOUBLE_EQ(body->x(), 0);
    clock->advance(200);
    up(700, 310);
    EXPECT_FALSE(view->isRolling());
}

TEST_F(OmniTest, AReleasePastTheLowerBoundSpringsBackOntoIt) {
    make(ScrollPanelOmni::SCROLL_DIRECTION_Y);
    body->setY(-700);  // the minimum is 720 - 1440 = -720
    down(300, 600);
    move(300, 500);
    ASSERT_LT(body->y(), -720);
    clock->advance(200);
    up(300, 500);
    ASSERT_TRUE(view->isReturnY());
    double last = body->y();
    for (int i = 0; i < 10 && view->isRolling(); ++i) {
        frameAfter(17);
        EXPECT_TRUE(body->y() == -720 || body->y() - last == 25);
        last = body->y();
    }
    EXPECT_DOUBLE_EQ(body->y(), -720);
}

TEST_F(OmniTest, ACrossSwipeTakesTheGestureButMovesNothing) {
    make(ScrollPanelOmni::SCROLL_DIRECTION_X);
    down(600, 300);
    move(600, 400);  // vertical on an x-only view
    EXPECT_FALSE(body->touchable());
    EXPECT_DOUBLE_EQ(body->x(), 0);
    EXPECT_DOUBLE_EQ(body->y(), 0);
    up(600, 400);
    EXPECT_TRUE(body->touchable());

    view->removeFromParent(true);
    make(ScrollPanelOmni::SCROLL_DIRECTION_BOTH, true, 1000, 500);  // no larger than the window
    EXPECT_EQ(view->minX(), 0);
    EXPECT_EQ(view->minY(), 0);
    down(600, 300);
    move(300, 300);
    EXPECT_DOUBLE_EQ(body->x(), 0);
    up(300, 300);
}

TEST_F(OmniTest, WithoutAutoRollAReleasePastTheBoundsPutsTheBodyBackAndTheNextPressDrags) {
    body = gpu::Quad::create(2560, 1440);
    view = ScrollPanelOmni::create(body, 1280, 720, ScrollPanelOmni::SCROLL_DIRECTION_X, true, false);
    stage->addChild(view);
    down(300, 300);
    move(500, 300);  // to the right, past the left bound 0, against resistance
    ASSERT_GT(body->x(), 0);
    up(500, 300);
    // No spring-back runs without the roll: the body is on its bound at once and nothing is left returning.
    EXPECT_DOUBLE_EQ(body->x(), 0);
    EXPECT_FALSE(view->isReturnX());
    EXPECT_FALSE(view->isRolling());
    down(600, 300);
    move(400, 300);
    EXPECT_LT(body->x(), 0);  // a new drag is taken up
    up(400, 300);
    EXPECT_FALSE(view->isRolling());
}
