/*
 * Sends touch phases through a TouchProcessor to a stage and checks what GpuEventDispatcher and
 * UIDummy make of them. The dispatcher reports down, move, out, in and up, and grants a click by
 * how long the press lasted and how far it moved. The dummy area goes by whether the finger left
 * it, with no time limit. Press length is set with the fixture's clock, advanced between the BEGAN
 * and ENDED phases.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuEventDispatcher.h"
#include "display/panel/UIDummy.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"

using namespace vt;
using gpu::TouchPhase;

namespace {
// A 1280 x 720 stage with one 100 x 100 target at (100, 100): a touch at (150, 150) hits it, one
// at (300, 150) is outside.
class TouchTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        stage = gpu::Stage::create(1280, 720);
        touches = std::make_unique<gpu::TouchProcessor>(*stage);
        target = gpu::Sprite::create();
        target->addChild(gpu::Quad::create(100, 100));
        target->setX(100);
        target->setY(100);
        stage->addChild(target);
    }
    // Uses touch id 0 throughout, so the phases a test sends belong to one finger.
    void touch(TouchPhase p, double x, double y) { touches->touch(0, p, x, y); }
    // Declared before touches, so it is destroyed after the processor that was built from it.
    gpu::StagePtr stage;
    std::unique_ptr<gpu::TouchProcessor> touches;
    gpu::SpritePtr target;
};
}  // namespace

TEST_F(TouchTest, ClickByTimeWithTheCallbackOrder) {
    auto d = GpuEventDispatcher::create(target.get());
    std::vector<std::string> calls;
    d->onMouseDown(TouchFn([&](gpu::DisplayObject*, double, double) {
        calls.push_back("down@" + std::to_string(runtime::Clock::processMs()));
    }));
    d->onMouseUp(TouchFn([&] { calls.push_back("up"); }));
    d->onClick(TouchFn([&] { calls.push_back("click"); }));
    // The time limit is inclusive: 200 ms is still a click, 201 ms is not.
    for (int held : {200, 201}) {
        calls.clear();
        touch(TouchPhase::BEGAN, 150, 150);
        clock->advance(held);
        touch(TouchPhase::ENDED, 150, 150);
        if (held == 200) {
            EXPECT_EQ(calls.size(), 3u);
        } else {
            EXPECT_EQ(calls.size(), 2u);
        }
        // Holds in both rounds: down, up, click at 200 ms and down, up at 201 ms. The click
        // therefore comes after the release callback.
        EXPECT_EQ(calls[1], "up");
    }
}

TEST_F(TouchTest, DivisorScalesTheCallbacksNotTheLimits) {
    auto d = GpuEventDispatcher::create(target.get(), 2);
    double gotX = 0, gotY = 0;
    int clicks = 0;
    d->onMouseDown(TouchFn([&](gpu::DisplayObject*, double x, double y) {
        gotX = x;
        gotY = y;
    }));
    d->onClick(TouchFn([&] { ++clicks; }));
    touch(TouchPhase::BEGAN, 150, 110);
    // Stage coordinates divided by 2, not positions inside the target: 150 / 2 = 75 and 110 / 2 =
    // 55.
    EXPECT_DOUBLE_EQ(gotX, 75);
    EXPECT_DOUBLE_EQ(gotY, 55);
    touch(TouchPhase::MOVED, 154, 113);  // 5 px on the stage (2.5 divided): still a click
    touch(TouchPhase::ENDED, 154, 113);
    EXPECT_EQ(clicks, 1);
    touch(TouchPhase::BEGAN, 150, 110);
    // 4 px on both axes is about 5.66 px, past the limit that 5 px still met. Moving back to the
    // start does not win the click back, so the distance is judged during the moves and not only
    // at release.
    touch(TouchPhase::MOVED, 154, 114);
    touch(TouchPhase::MOVED, 150, 110);
    touch(TouchPhase::ENDED, 150, 110);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, LeaveAndReEnterOnceEach) {
    auto d = GpuEventDispatcher::create(target.get());
    int out = 0, in = 0, moves = 0;
    d->onMouseOut(TouchFn([&] { ++out; }));
    d->onMouseIn(TouchFn([&] { ++in; }));
    d->onMouseMove(TouchFn([&] { ++moves; }));
    touch(TouchPhase::BEGAN, 150, 150);
    touch(TouchPhase::MOVED, 300, 150);
    touch(TouchPhase::MOVED, 400, 150);
    touch(TouchPhase::MOVED, 150, 150);
    touch(TouchPhase::MOVED, 160, 150);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(in, 1);
    // Moves outside the target count too: 300, 400, 150 and 160. Out and in fire only on the
    // crossing, so the second move outside adds no further out.
    EXPECT_EQ(moves, 4);
}

TEST_F(TouchTest, DisabledOffStageAndReleaseWithoutPress) {
    test::LogCapture log;
    auto d = GpuEventDispatcher::create(target.get());
    int downs = 0;
    d->onMouseDown(TouchFn([&] { ++downs; }));
    d->disabled = true;
    touch(TouchPhase::BEGAN, 150, 150);
    touch(TouchPhase::ENDED, 150, 150);
    EXPECT_EQ(downs, 0);
    d->disabled = false;
    // Not added to a stage, so an event dispatched to it by hand reaches the branch that logs and
    // returns no callback.
    auto lone = gpu::Sprite::create();
    auto d2 = GpuEventDispatcher::create(lone.get());
    gpu::TouchEvent e({gpu::Touch{}});
    lone->dispatchEvent(e);
    EXPECT_TRUE(log.has("_target 或 _target.stage 为 null，无法触发 onTouch() 方法！"));
    // A hand-built release sent straight to the target, because the point is an ENDED phase with
    // no BEGAN before it.
    gpu::Touch up;
    up.phase = TouchPhase::ENDED;
    up.target = target;
    gpu::TouchEvent e2({up});
    target->dispatchEvent(e2);
    EXPECT_TRUE(log.has("为什么没有down就up了？"));
}

namespace {
// Counts the requests to hide the mode layer.
struct Recorder : DisplayHost {
    void hideMode() override { ++hides; }
    int hides = 0;
};
}  // namespace

TEST_F(TouchTest, DummyClickIsAReleaseThatNeverLeft) {
    auto host = std::make_shared<Recorder>();
    DisplayHost::install(host);
    auto d = UIDummy::create(nullptr);
    d->addChild(gpu::Quad::create(100, 100));  // stands in for the "Dummy" picture
    stage->addChild(d);
    std::vector<std::string> calls;
    d->registerClickCallback(DummyFn([&] { calls.push_back("click"); }));
    // Stays inside: click at release, after hiding the mode layer.
    touch(TouchPhase::BEGAN, 50, 50);
    clock->advance(5000);  // no time limit for the area's own click
    touch(TouchPhase::ENDED, 50, 50);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(host->hides, 1);
    // Leaves: click at the moment it leaves, and none at release even after coming back.
    calls.clear();
    touch(TouchPhase::BEGAN, 50, 50);
    touch(TouchPhase::MOVED, 200, 50);
    // The area spans 0 to 100, so x = 200 is a leave, and the click is spent there.
    EXPECT_EQ(calls.size(), 1u);
    touch(TouchPhase::MOVED, 50, 50);
    touch(TouchPhase::ENDED, 50, 50);
    EXPECT_EQ(calls.size(), 1u);
    // Without isOutCallback, leaving does not click at all.
    calls.clear();
    d->isOutCallback = false;
    touch(TouchPhase::BEGAN, 50, 50);
    touch(TouchPhase::MOVED, 200, 50);
    touch(TouchPhase::ENDED, 200, 50);
    EXPECT_TRUE(calls.empty());
    // An out callback takes the leave; no click at release.
    d->registerOutClickCallback(DummyFn([&] { calls.push_back("out"); }));
    touch(TouchPhase::BEGAN, 50, 50);
    touch(TouchPhase::MOVED, 200, 50);
    touch(TouchPhase::ENDED, 200, 50);
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
}

TEST_F(TouchTest, DummyCoordinatesAreCutWhenAsked) {
    auto d = UIDummy::create(nullptr);
    d->addChild(gpu::Quad::create(400, 400));
    stage->addChild(d);
    d->isCallBackX = true;
    int gx = -1, gy = -1;
    d->registerDownClickCallback(DummyFn([&](UIDummy*, int32_t x, int32_t y) {
        gx = x;
        gy = y;
    }));
    touch(TouchPhase::BEGAN, 150.7, 20.2);
    // The fraction is dropped, not rounded: 150.7 becomes 150, where rounding would give 151.
    EXPECT_EQ(gx, 150);
    EXPECT_EQ(gy, 20);
    // With false as the second argument the area is built without a dispatcher, so dispatcher() is
    // null and must be checked before use.
    auto silent = UIDummy::create(nullptr, false);
    EXPECT_FALSE(silent->dispatcher());
}
