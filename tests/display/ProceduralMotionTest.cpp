/*
 * Steps flyout and parabola animations frame by frame at 30 frames a second and checks where the
 * moved object stands. Speeds are in pixels per second, so 300 means 10 pixels a step. The tests
 * put an animation on the stage's target, start it and let the stage step; arrivals are seen
 * through its callbacks.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "core/base/CoreConstant.h"
#include "display/anim/FlyoutAnimation.h"
#include "display/anim/ParabolaAnimation.h"

using namespace vt;
using vt::test::FrameStage;

namespace {

class ProceduralMotionTest : public ::testing::Test {
protected:
    void SetUp() override { CoreConstant::fps = 30; }
    gpu::QuadPtr at(double x, double y) {
        auto t = stage.target();
        t->setX(x);
        t->setY(y);
        return t;
    }
    FrameStage stage;
};

struct Trace {
    int moved = 0, finished = 0;
    std::vector<std::pair<double, double>> path;
};

// The callbacks keep a reference to tr, so the trace has to outlive the animation.
std::shared_ptr<FlyoutAnimation> flyout(const gpu::QuadPtr& t, double dx, double dy, int speed,
                                        Trace& tr) {
    auto f = std::make_shared<FlyoutAnimation>(t, dx, dy);
    f->speedInit(speed);
    f->cbPosChanged = [&tr, t] {
        ++tr.moved;
        tr.path.emplace_back(t->x(), t->y());
    };
    f->cbFinished = [&tr] { ++tr.finished; };
    return f;
}

}  // namespace

TEST_F(ProceduralMotionTest, FlyoutArrivals) {
    struct Case {
        const char* what;
        double x0, y0, dx, dy;
        int speed;
        int movesBeforeArrival;  // steps that move before the step that places it
    };
    // 95 px at 10 a step: nine moves reach 90, and the tenth step finds 5 left, less than a step,
    // and places the object. A remainder equal to a full step is still a move, which gives the 100
    // px case its one.
    for (const Case& c : {
             Case{"destination equals start", 10, 10, 10, 10, 300, 0},
             Case{"100 px right at 3000 px/s", 0, 0, 100, 0, 3000, 1},
             Case{"vertical, 95 px at 300 px/s (10 px/step)", 5, 0, 5, 95, 300, 9},
             Case{"speed 0 arrives at once", 0, 0, 100, 40, 0, 0},
         }) {
        auto t = at(c.x0, c.y0);
        Trace tr;
        auto f = flyout(t, c.dx, c.dy, c.speed, tr);
        f->start();
        stage.step(c.movesBeforeArrival);
        EXPECT_EQ(tr.moved, c.movesBeforeArrival) << c.what;
        EXPECT_EQ(tr.finished, 0) << c.what;
        stage.step();
        EXPECT_EQ(tr.finished, 1) << c.what;
        // The placing step calls cbFinished but not cbPosChanged.
        EXPECT_EQ(tr.moved, c.movesBeforeArrival) << c.what;
        EXPECT_DOUBLE_EQ(t->x(), c.dx) << c.what;
        EXPECT_DOUBLE_EQ(t->y(), c.dy) << c.what;
        EXPECT_FALSE(f->isPlaying()) << c.what;
        stage.step(3);
        EXPECT_EQ(tr.finished, 1) << c.what;
    }
}

TEST_F(ProceduralMotionTest, FlyoutKeepsMovingBothAxesUntilBothAreDone) {
    // x travels 1 px, y 30 px at 10 px per step: x is within its 1 px step after two steps, y is not.
    auto t = at(0, 0);
    Trace tr;
    auto f = flyout(t, 1, 30, 300, tr);
    f->start();
    stage.step(2);
    // x gains about a third of a pixel a step and stands near 0.67 here. The next step must still
    // move it, as arrival is judged for both axes together.
    const double xWhenDone = t->x();
    EXPECT_LT(std::abs(xWhenDone - 1), 1.0);
    stage.step();
    EXPECT_GT(t->x(), xWhenDone);
    EXPECT_EQ(tr.finished, 0);
    stage.step();
    EXPECT_EQ(tr.finished, 1);
    EXPECT_EQ(t->x(), 1);
    EXPECT_EQ(t->y(), 30);
}

TEST_F(ProceduralMotionTest, FlyoutResetDestinationTurnsFromWhereItIs) {
    auto t = at(0, 0);
    Trace tr;
    auto f = flyout(t, 300, 0, 300, tr);
    f->start();
    stage.step(3);
    EXPECT_EQ(f->speedDirection(), 1);
    EXPECT_NEAR(t->x(), 30, 1e-9);
    f->resetDestination(-70, 0);
    EXPECT_EQ(f->speedDirection(), -1);
    stage.step();
    EXPECT_NEAR(t->x(), 20, 1e-9);
    // 30 to -70 is 100 px: one step is done, nine more cover the rest and one places the object,
    // so twelve are enough.
    stage.step(12);
    EXPECT_EQ(tr.finished, 1);
    EXPECT_EQ(t->x(), -70);
}

TEST_F(ProceduralMotionTest, FlyoutCallbacksGetTheContextAndCanDestroyOnFinish) {
    auto t = at(0, 0);
    auto f = std::make_shared<FlyoutAnimation>(t, 0, 0);
    f->speedInit(100);
    f->context(amf::Value(std::string("unit-7")));
    std::string got;
    f->cbFinished = [&](const amf::Value& v) { got = v.asString(); };
    f->destroyOnFinish = true;
    f->start();
    // Start and destination are the same, so this step finishes and then destroys the animation,
    // which empties its callback while f still exists.
    stage.step();
    EXPECT_EQ(got, "unit-7");
    EXPECT_EQ(t.use_count(), 2);  // disposed: only the test and the parent hold the object
    EXPECT_FALSE(f->cbFinished);
    stage.step(2);
}

TEST_F(ProceduralMotionTest, ParabolaFliesUnderGravityAndLandsOnTheHorizon) {
    auto t = at(0, 0);
    auto p = std::make_shared<ParabolaAnimation>(t);
    p->horizonY(0);
    p->initSpeed(60, -300);  // 2 px/step right, 10 px/step up; gravity adds 100/30 each step
    int finished = 0;
    p->cbFinished = [&] { ++finished; };
    p->start();
    stage.step();
    EXPECT_NEAR(t->x(), 2, 1e-9);
    // Gravity is added before the move, so the upward 10 shrinks to about 6.67 within the first
    // step.
    EXPECT_NEAR(t->y(), -10 + 100.0 / 30, 1e-9);
    int steps = 1;
    // y is back at about 0 after five steps; the limit of 100 ends the loop if no landing comes.
    while (finished == 0 && steps < 100) {
        stage.step();
        ++steps;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(t->y(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ProceduralMotionTest, ParabolaStartedBelowItsHorizonEndsOnItsFirstStep) {
    auto t = at(0, 50);
    auto p = std::make_shared<ParabolaAnimation>(t);
    // y grows downwards, so 50 lies below a horizon of 20 and the first step lifts the object back
    // up to it.
    p->horizonY(20);
    int finished = 0;
    p->cbFinished = [&] { ++finished; };
    p->start();
    stage.step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(t->y(), 20);
}

TEST_F(ProceduralMotionTest, ParabolaPauseForSometimeTwiceResumesAfterTheSecond) {
    auto t = at(0, -1000);
    auto p = std::make_shared<ParabolaAnimation>(t);
    p->horizonY(0);
    p->initSpeed(30, 0);
    p->start();
    p->pauseForSometime(5);
    stage.step(2);
    p->pauseForSometime(5);
    // Six steps after the first pause but four after the second: the new wait replaces the old
    // one, which would have ended at step five.
    stage.step(4);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(t->x(), 0);
    stage.step();
    EXPECT_TRUE(p->isPlaying());
    // The resuming step moves nothing; x gains its 30 / 30 = 1 px only here.
    stage.step();
    EXPECT_NEAR(t->x(), 1, 1e-9);
}

TEST_F(ProceduralMotionTest, ParabolaDisposePutsTheObjectOnTheHorizonAndDisposesIt) {
    auto t = at(3, -40);
    auto p = std::make_shared<ParabolaAnimation>(t);
    p->horizonY(12);
    p->start();
    p->pauseForSometime(3);
    p->dispose();
    EXPECT_EQ(t->y(), 12);
    EXPECT_TRUE(t->isDisposed());
    // Disposed in the middle of a pause, the animation must leave neither its frame entry nor its
    // wait in the timer.
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
}
