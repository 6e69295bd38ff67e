// The classic-overlay scroll view: thumb geometry, the bounded fling, leaving the view, spring-back.
#include <gtest/gtest.h>

#include "platform/overlay/Shape.h"
#include "platform/overlay/Stage.h"
#include "widgets/WidgetFixture.h"
#include "widgets/scroll/ScrollPanel2d.h"

using namespace vt;

namespace {
std::shared_ptr<overlay::Shape> rect(double w, double h) {
    auto s = std::make_shared<overlay::Shape>();
    s->graphics.beginFill(0xFFFFFF, 1);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    return s;
}

class ScrollPanel2dTest : public test::WidgetFixture {
protected:
    void make(double pageH, int H = 445) {
        page = std::make_shared<DisplayBase>();
        page->addChild(rect(873, pageH));
        bar = rect(13, 30);
        view = ScrollPanel2d::create(page, bar, 873, H);
        ostage->addChild(view);
    }
    std::shared_ptr<overlay::Stage> ostage = std::make_shared<overlay::Stage>(1280, 720);
    std::shared_ptr<DisplayBase> page;
    std::shared_ptr<overlay::Shape> bar;
    std::shared_ptr<ScrollPanel2d> view;
};
}  // namespace

TEST_F(ScrollPanel2dTest, ThumbGeometry) {
    struct Case {
        double inner, bodyY;
        bool shown;
        double h, y;
    } cases[] = {
        {882, 0, true, 220.5, 2},     // (441 / 882) x 441
        {882, -437, true, 220.5, 220.5},
        {440, 0, true, 439, 2},       // shorter than the window, yet a thumb
        {441, 0, true, 441 - 2, 2},   // exactly 4 px shorter: no division by zero
        {400, 0, false, 0, 0},        // the thumb would fill the window
    };
    for (const auto& c : cases) {
        make(c.inner);
        page->setY(c.bodyY);
        view->placeThumb();
        EXPECT_EQ(bar->visible(), c.shown) << c.inner;
        if (c.shown) {
            EXPECT_NEAR(bar->height(), c.h, 1e-9) << c.inner;
            EXPECT_NEAR(bar->y(), c.y, 1e-9) << c.inner;
            EXPECT_TRUE(std::isfinite(bar->y()));
        }
        view->destroy();
        view->removeFromParent();
    }
}

TEST_F(ScrollPanel2dTest, FlingIsBoundedToThreeWithoutFactor) {
    struct Case {
        int stepPx;
        double speed;
    } cases[] = {{64, -3}, {24, -1.5}};
    for (const auto& c : cases) {
        make(3000);
        page->setY(-1000);
        ostage->mouseDown(400, 420);
        clock->advance(16);
        ostage->mouseMove(400, 370);
        for (int i = 1; i <= 5; ++i) {
            clock->advance(16);
            ostage->mouseMove(400, 370 - c.stepPx * i);
        }
        clock->advance(10);
        ostage->mouseUp(400, 370 - c.stepPx * 5);
        // (D, T) from the latest step, plus the five steps weighted 0..4: 11 steps over 11 x 16 ms, so the
        // measured speed is one step per 16 ms (4 and 1.5 px/ms here).
        EXPECT_NEAR(view->easingSpeed(), c.speed, 1e-9) << c.stepPx;
        EXPECT_TRUE(view->isRolling());
        view->destroy();
        view->removeFromParent();
    }
}

TEST_F(ScrollPanel2dTest, LeavingTheViewEndsTheDragAndSpringsBack) {
    make(2000);
    ostage->mouseDown(400, 100);
    ostage->mouseMove(400, 200);  // pulled below the top
    ASSERT_GT(page->y(), 0);
    const double thumbY = bar->y();
    ostage->mouseMove(400, 600);  // out of the 445 px window: the drag ends, no fling
    EXPECT_TRUE(view->isReturn());
    EXPECT_TRUE(view->mouseChildren());
    const double y = page->y();
    ostage->mouseDown(400, 100);  // ignored while springing back
    ostage->mouseMove(400, 300);
    EXPECT_DOUBLE_EQ(page->y(), y);
    for (int i = 0; i < 20 && view->isRolling(); ++i) frameAfter(17);
    EXPECT_DOUBLE_EQ(page->y(), 0);
    EXPECT_DOUBLE_EQ(bar->y(), thumbY);  // the thumb stays where the drag left it
    ostage->mouseUp(400, 300);
    view->destroy();
}

TEST_F(ScrollPanel2dTest, BadArgumentsBuildOnlyTheHitArea) {
    auto v = ScrollPanel2d::create(nullptr, rect(1, 1), 100, 100);
    EXPECT_FALSE(v->valid());
    EXPECT_EQ(v->numChildren(), 1);
    auto w = ScrollPanel2d::create(std::make_shared<DisplayBase>(), rect(1, 1), 100, -1);
    EXPECT_FALSE(w->valid());
    w->setSize(10, 10);
    w->placeThumb();
}
