/*
 * Drives a vertical scroll view with simulated presses, moves, releases and clock steps, then
 * reads the outcome from the position of the scrolled body and the view's getters. The fixture
 * supplies a plain body 1000 high or a list of rows 100 high, both in a window 300 high. A drag
 * runs from press through moves to release, which leaves the body still, springs it back, lets it
 * roll on or turns a page. Rolling and returning advance by frames, so the expected positions
 * depend on the milliseconds passed between steps.
 */
#include <gtest/gtest.h>

#include "display/panel/GpuContentDisplayBase.h"
#include "widgets/WidgetFixture.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

using namespace vt;

namespace {

// Draws its quad as soon as the data arrives, as high as the row height of 100 given to ListPanel,
// so n rows make a list of n x 100.
struct Row : ListItem {
    void initData(const ListItemDataPtr& d) override {
        ListItem::initData(d);
        panelBottomLayer()->addChild(gpu::Quad::create(1280, 100));
    }
};

class ScrollPanelTest : public test::WidgetFixture {
protected:
    // The view goes before the list it scrolls, and both go before the base fixture is torn down.
    // The null checks are needed because some tests build no list and others have already reset
    // the view.
    void TearDown() override {
        if (view) view->dispose();
        view.reset();
        if (list) list->dispose();
        list.reset();
        WidgetFixture::TearDown();
    }
    // A fixed body 100 x 1000 in a window of 100 x 300 without page numbers.
    void fixedView() {
        // The body can travel from 0 to 300 - 1000 = -700; beyond either end it is overscrolled.
        body = gpu::Quad::create(100, 1000);
        view = ScrollPanel::create(body, gpu::Sprite::create(), 100, 300, 20, false);
        stage->addChild(view);
    }
    // A list of n rows of 100, p lines per page, in a window of 1280 x 300.
    void listView(int n, int perPage, bool pageNumbers = false, GpuContentDisplayBase* c = nullptr) {
        auto data = std::make_shared<ListItemDataList>();
        for (int i = 0; i < n; ++i) data->push_back(std::make_shared<ListItemData>());
        list = std::make_shared<ListPanel>(data, ListItemClass::of<Row>("Row"), nullptr, c, 1280, 100);
        list->isGlobalTimer = false;
        // perPage counts rows: 6 rows at 2 per page give the pages 0 to 2.
        view = ScrollPanel::create(list, gpu::Sprite::create(), 1280, 300, perPage, pageNumbers);
        stage->addChild(view);
        list->showList();
    }
    gpu::DisplayObjectPtr body;
    ListPanelPtr list;
    ScrollPanelPtr view;
};

}  // namespace

// A touch may travel this far before it is taken up as a drag. The tests that stage their view
// therefore work with 32, not with the 40 set at creation.
TEST_F(ScrollPanelTest, ClickDistanceFollowsTheScreenOnceStaged) {
    auto v = ScrollPanel::create(gpu::Quad::create(10, 10), gpu::Sprite::create(), 100, 100);
    EXPECT_EQ(v->clickDistance(), 40);
    stage->addChild(v);
    EXPECT_EQ(v->clickDistance(), 32);  // 320 dpi
    // v is a local that TearDown does not know, so the test takes it off the stage itself.
    v->removeFromParent(true);
}

// The path is 20 down plus 10 back, 30 in all and just under the limit of 32, so the body neither
// moves nor loses its touches.
TEST_F(ScrollPanelTest, ATapLeavesTheBodyTouchable) {
    fixedView();
    down(50, 100);
    move(50, 120);
    move(50, 110);  // 30 px of path: within the click distance
    EXPECT_TRUE(body->touchable());
    EXPECT_DOUBLE_EQ(body->y(), 0);
    up(50, 110);
    EXPECT_TRUE(body->touchable());
}

// Past the bound the body shows 0.3 of the overshoot, here 100 x 0.3 = 30. The way back takes 25
// px a frame, and the last step is cut short to land on the bound: 30, 5, 0.
TEST_F(ScrollPanelTest, OverscrollIsResistedAndSpringsBack) {
    fixedView();
    down(50, 100);
    move(50, 150);  // offset 50 plus a lead of 50: 100 past the top shows 30
    EXPECT_FALSE(body->touchable());
    EXPECT_DOUBLE_EQ(body->y(), 30);
    up(50, 150);
    EXPECT_TRUE(body->touchable());
    EXPECT_TRUE(view->isReturn());
    frameAfter(17);
    EXPECT_DOUBLE_EQ(body->y(), 5);
    frameAfter(17);
    EXPECT_DOUBLE_EQ(body->y(), 0);
    EXPECT_FALSE(view->isRolling());
    // A press while the body springs back starts no drag.
    down(50, 100);
    // The move is 100 plus a lead of 100, so 200 past the top shows 60. The next press leaves the
    // return running, and three frames finish it: 35, 10, 0.
    move(50, 200);
    up(50, 200);
    EXPECT_TRUE(view->isReturn());
    down(50, 100);
    frameAfter(17);
    frameAfter(17);
    frameAfter(17);
    EXPECT_DOUBLE_EQ(body->y(), 0);
}

// Each call moves the body by the speed times the elapsed time, cut to whole pixels, less one more
// pixel per call already made. First call: 0.525 x 66 = 34.65, so 34. Second call: 0.525 x 17 =
// 8.9, cut to 8, less 1 is 7.
TEST_F(ScrollPanelTest, FlingFromTheWeightedStepsSlowsByOnePixelPerCall) {
    fixedView();
    body->setY(-300);
    down(50, 100);
    clock->advance(16);
    move(50, 50);  // past the click distance, so the drag is taken up
    for (int i = 1; i <= 5; ++i) {
        clock->advance(16);
        move(50, 50 - 12 * i);  // five upward steps of 12 px, 16 ms apart
    }
    const double afterDrag = body->y();
    // This pause still lets the body fling, where 100 ms does not, and it counts towards the
    // distance of the first frame: 49 + 17 = 66 ms.
    clock->advance(49);
    up(50, -10);
    // D = -12 + (0+1+2+3+4) x -12 = -132, T = 16 + 160 = 176: 0.75 px/ms, times 0.7.
    EXPECT_NEAR(view->easingSpeed(), -0.525, 1e-9);
    ASSERT_TRUE(view->isRolling());
    frameAfter(17);  // 66 ms after the last move
    EXPECT_DOUBLE_EQ(body->y(), afterDrag - 34);
    frameAfter(17);
    EXPECT_DOUBLE_EQ(body->y(), afterDrag - 34 - 7);
}

TEST_F(ScrollPanelTest, FlingSpeedIsBoundedAndLateReleasesDoNotFling) {
    // The bound is applied before the factor: 2.5 becomes 1.7, then 1.19. The other way round, 2.5
    // x 0.7 = 1.75 would be bounded to 1.7.
    struct Case {
        int stepPx, stepMs, waitMs;
        double speed;
        bool rolls;
    } cases[] = {
        {40, 16, 10, -1.7 * 0.7, true},  // 2.5 px/ms bounded to 1.7, then the factor
        {12, 16, 100, 0, false},         // released 100 ms after the last move
    };
    for (const auto& c : cases) {
        fixedView();
        body->setY(-500);
        down(50, 290);
        clock->advance(16);
        move(50, 240);
        for (int i = 1; i <= 5; ++i) {
            clock->advance(c.stepMs);
            move(50, 240 - c.stepPx * i);
        }
        clock->advance(c.waitMs);
        up(50, 240 - c.stepPx * 5);
        EXPECT_EQ(view->isRolling(), c.rolls) << c.stepPx;
        if (c.rolls) { EXPECT_NEAR(view->easingSpeed(), c.speed, 1e-9); }
        // fixedView overwrites the members, and TearDown sees only the last view, so each round
        // disposes its own.
        view->dispose();
        view.reset();
    }
}

TEST_F(ScrollPanelTest, HorizontalSwipesTurnPagesBySpeedOrDistance) {
    // Either limit is enough to turn. 200 px in 500 ms is 0.4 px/ms, above 0.256; 300 in 2000 is
    // 0.15 and short of 640, so the page stays; 700 in 5000 is slow but far enough. The last swipe
    // goes right from page 0 and wraps round to page 2.
    struct Case {
        int dx, ms, page;
    } cases[] = {{-200, 500, 1}, {-300, 2000, 0}, {-700, 5000, 1}, {200, 500, 2}};
    for (const auto& c : cases) {
        listView(6, 2);
        ASSERT_TRUE(view->hasTouchAdapter());
        EXPECT_EQ(view->pageTurnDis(), 640);
        EXPECT_DOUBLE_EQ(view->pageTurnSpeed(), 0.256);
        down(640, 100);
        clock->advance(c.ms);
        move(640 + c.dx, 100);
        up(640 + c.dx, 100);
        EXPECT_EQ(list->pageIndex(), c.page) << c.dx << " in " << c.ms;
        // A sideways swipe changes the page only; the list itself is not left shifted.
        EXPECT_DOUBLE_EQ(list->x(), 0);
        view->dispose();
        view.reset();
        list->dispose();
        list.reset();
    }
}

TEST_F(ScrollPanelTest, PageDotsAndArrowsAreCentredUnderTheWindow) {
    std::vector<test::Region> r = {{"scroll_page_cur_bg", 24, 24}, {"scroll_page_bg", 14, 14},
                                   {"scroll_arrow_left", 20, 40}, {"scroll_arrow_right", 20, 40}};
    putAtlas("ui/s", "s.png", r);
    TextureMapPtr map;
    loadFolder("ui/s", &map);
    auto c = std::make_shared<GpuContentDisplayBase>();
    c->setMapPanelToAtlas(map);
    listView(5, 1, true, c.get());
    list->setPageIndex(2);
    view->refreshPageNumber();
    auto dots = view->dotsSprite()->children();
    ASSERT_GE(dots.size(), 5u);
    // The dots follow each other at 35 px from 557. The current one stands on its step, 557 + 2 x
    // 35 = 627, while the smaller others are set in by 10.
    EXPECT_DOUBLE_EQ(dots[0]->x(), 557 + 10);
    EXPECT_DOUBLE_EQ(dots[2]->x(), 627);  // the current one
    EXPECT_DOUBLE_EQ(dots[2]->y(), 360 - 40);
    EXPECT_DOUBLE_EQ(dots[3]->x(), 557 + 3 * 35 + 10);
    // Page 2 of 0 to 4 has a neighbour on both sides. Page 0 keeps the right arrow alone, 5 px
    // outside the window's right edge at 1280.
    EXPECT_EQ(view->arrowsSprite()->numChildren(), 2);
    list->setPageIndex(0);
    view->refreshPageNumber();
    ASSERT_EQ(view->arrowsSprite()->numChildren(), 1);
    EXPECT_DOUBLE_EQ(view->arrowsSprite()->getChildAt(0)->x(), 1285);
}

TEST_F(ScrollPanelTest, APullListenerMayDisposeTheViewDuringTheMove) {
    listView(10, 10);
    int pulls = 0;
    // The listener runs in the middle of the view's own move handling and drops the fixture's
    // reference there. The handler must still reach its end, since it sets the list's position
    // after the event.
    view->addEventListener(ScrollPanelEvent::LOAD_PREVIOUS_PAGE, gpu::Listener([&](gpu::Event&) {
                               ++pulls;
                               view->disposeMouseEvent();
                               view->dispose();
                               view.reset();  // the screen drops its last reference
                           }));
    down(640, 100);
    move(640, 300);  // 200 + lead 200 = 400 past the top: 120 after resistance
    EXPECT_EQ(pulls, 1);
    EXPECT_FALSE(view);
    EXPECT_DOUBLE_EQ(list->y(), 120);  // the move still set the body
    // The release arrives when the view is already gone and must pass without effect.
    up(640, 300);
}

TEST_F(ScrollPanelTest, BackwardShowOpensAtTheBottomAndTheBarFollows) {
    auto data = std::make_shared<ListItemDataList>(10, std::make_shared<ListItemData>());
    list = std::make_shared<ListPanel>(data, ListItemClass::of<Row>("Row"), nullptr, nullptr, 1280, 100);
    list->isGlobalTimer = false;
    auto bar = UIScrollBar::create(nullptr);
    // The last argument opens the view at the far end: ten rows are 1000 high, so the list starts
    // at 300 - 1000 = -700.
    view = ScrollPanel::create(list, bar, 1280, 300, 0, false, true, true);
    EXPECT_DOUBLE_EQ(list->y(), -700);
    view->calculateScrollBar();
    // C = 300, I = 1000: thumb 85.26 high, at the bottom of the window.
    EXPECT_NEAR(bar->barHeight() + bar->y(), 296, 1e-6);
    list->setY(0);
    view->calculateScrollBar();
    EXPECT_DOUBLE_EQ(bar->y(), 2);
}

TEST_F(ScrollPanelTest, AThumbRaisedToItsMinimumStaysInTheWindow) {
    // C = 300, I = 20000: the computed thumb is 4.38 high, which the standard thumb raises to 21. The view
    // places it by the height the thumb reports, so at the end it still ends at the window's lower margin.
    auto bar = UIScrollBar::create(nullptr);
    view = ScrollPanel::create(gpu::Quad::create(100, 20000), bar, 100, 300, 20, false, true, true);
    EXPECT_DOUBLE_EQ(view->body()->y(), -19700);
    view->calculateScrollBar();
    EXPECT_DOUBLE_EQ(bar->barHeight(), 21);
    // 275 is the thumb's travel, 300 less two margins of 2 and its height of 21. The divisor 19704
    // is 20000 - 296, slightly more than the 19700 the body can scroll, so the thumb stops at
    // 276.94 and ends at 297.94, within 298.
    EXPECT_NEAR(bar->y(), 2 + 275 * (19700.0 / 19704), 1e-6);
    EXPECT_LE(bar->y() + bar->barHeight(), 298);
    view->body()->setY(0);
    view->calculateScrollBar();
    EXPECT_DOUBLE_EQ(bar->y(), 2);
    EXPECT_DOUBLE_EQ(bar->barHeight(), 21);
}

// A null body or a zero width still yields an object, marked as not valid. Resizing, staging and
// pressing it must all work without a body to act on.
TEST_F(ScrollPanelTest, BadArgumentsBuildAViewThatDoesNothing) {
    auto a = ScrollPanel::create(nullptr, gpu::Sprite::create(), 100, 100);
    auto b = ScrollPanel::create(gpu::Quad::create(1, 1), gpu::Sprite::create(), 0, 100);
    EXPECT_FALSE(a->valid());
    EXPECT_FALSE(b->valid());
    EXPECT_EQ(a->numChildren(), 1);  // the touch quad only
    a->setSize(10, 10);
    a->calculateScrollBar();
    stage->addChild(a);
    down(5, 5);
    up(5, 5);
    a->removeFromParent(true);
}

// Only heights below 21 are changed. Code that places the thumb therefore has to read barHeight
// back instead of using the height it asked for.
TEST_F(ScrollPanelTest, TheStandardThumbKeepsItsMinimumHeight) {
    auto bar = UIScrollBar::create(nullptr);
    bar->setBarHeight(10);
    EXPECT_DOUBLE_EQ(bar->barHeight(), 21);
    bar->setBarHeight(200);
    EXPECT_DOUBLE_EQ(bar->barHeight(), 200);
}

TEST_F(ScrollPanelTest, ATapOnAPageArrowTurnsToThePageItPointsTo) {
    std::vector<test::Region> r = {{"scroll_page_cur_bg", 24, 24}, {"scroll_page_bg", 14, 14},
                                   {"scroll_arrow_left", 20, 40}, {"scroll_arrow_right", 20, 40}};
    putAtlas("ui/s", "s.png", r);
    TextureMapPtr map;
    loadFolder("ui/s", &map);
    auto c = std::make_shared<GpuContentDisplayBase>();
    c->setMapPanelToAtlas(map);
    // Three pages of one row, the arrows 30 inward as the arena's milestones place them (on the stage).
    auto data = std::make_shared<ListItemDataList>();
    for (int i = 0; i < 3; ++i) data->push_back(std::make_shared<ListItemData>());
    list = std::make_shared<ListPanel>(data, ListItemClass::of<Row>("Row"), nullptr, c.get(), 1280, 100);
    list->isGlobalTimer = false;
    view = ScrollPanel::create(list, gpu::Sprite::create(), 1280, 300, 1, true, true, false, 30, 30);
    stage->addChild(view);
    list->showList();
    view->refreshPageNumber();
    // An ASSERT inside a lambda leaves only the lambda, hence the ASSERT_NO_FATAL_FAILURE around
    // each call. The bounds are read anew for each tap because the arrows change with the page.
    auto tapArrow = [&](size_t i) {
        ASSERT_GT(view->arrowsSprite()->numChildren(), int(i));
        const auto b = view->arrowsSprite()->getChildAt(int(i))->getBounds(nullptr);
        down(b.x + b.width / 2, b.y + b.height / 2);
        up(b.x + b.width / 2, b.y + b.height / 2);
        frameAfter(33);  // the turn waits for the end of the touch
        frameAfter(33);
    };
    ASSERT_NO_FATAL_FAILURE(tapArrow(0));  // page 0 shows the right arrow alone
    EXPECT_EQ(list->pageIndex(), 1);
    ASSERT_EQ(view->arrowsSprite()->numChildren(), 2);
    // With both arrows present, index 0 is the left one and index 1 the right one; when one stands
    // alone it has index 0, whichever way it points.
    ASSERT_NO_FATAL_FAILURE(tapArrow(1));
    EXPECT_EQ(list->pageIndex(), 2);
    ASSERT_EQ(view->arrowsSprite()->numChildren(), 1) << "the last page shows the left arrow alone";
    ASSERT_NO_FATAL_FAILURE(tapArrow(0));
    EXPECT_EQ(list->pageIndex(), 1);
}
