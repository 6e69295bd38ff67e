/*
 * Checks how MultiLayerAnimation plays several motions as one group: when it finishes, how it
 * loops and what stop() and dispose() leave behind. Each layer pairs a motion built by slide()
 * with a quad from obj(), and the tests read the quad's x to tell which step was last made. The
 * first frame after start makes step 0, so a motion with last index n ends on frame n + 2.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "MotionXml.h"
#include "display/anim/MultiLayerAnimation.h"
#include "support/LogCapture.h"

using namespace vt;
using vt::test::FrameStage;
using vt::test::motionXml;

namespace {

const std::string kSource = "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" symbolName=\"fx/glow\"";

// A motion that moves x from 0 to 10 * last over frames 0..last (1 px... 10 px per frame).
XMLInfoPtr slide(int last) {
    // Two key frames give a straight run: slide(3) puts x at 0, 10, 20 and 30 on steps 0 to 3 and
    // ends on step 4.
    return std::make_shared<XMLInfo>(test::parseXml(
        motionXml(kSource, {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"" + std::to_string(last) + "\" x=\"" + std::to_string(10 * last) + "\""}})));
}

class MultiLayerAnimationTest : public ::testing::Test {
protected:
    // The fixture keeps a reference to each quad, so a test can still read it after its layer or
    // group has let it go.
    gpu::QuadPtr obj() {
        objs.push_back(stage.target());
        return objs.back();
    }
    FrameStage stage;
    std::vector<gpu::QuadPtr> objs;
};

}  // namespace

TEST_F(MultiLayerAnimationTest, FinishesOnceInTheFrameTheLongestLayerEnds) {
    auto g = std::make_shared<MultiLayerAnimation>();
    auto a = obj(), b = obj(), c = obj();
    g->addLayerXmlInfo(slide(2), a);
    g->addLayerXmlInfo(slide(5), b);
    // The last argument makes this layer take its object off the parent when the layer ends.
    g->addLayerXmlInfo(slide(3), c, 1, 1, 1, 1, true);
    int finished = 0;
    int finishedOnFrame = -1, frame = 0;
    g->cbFinished = [&](MultiLayerAnimation* self) {
        EXPECT_EQ(self, g.get());
        ++finished;
        finishedOnFrame = frame;
    };
    g->start();
    EXPECT_EQ(g->layers()[0]->name, "glow");
    // The callback captured frame by reference, so the loop has to count with that variable and
    // not with one of its own.
    for (frame = 1; frame <= 10; ++frame) stage.step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(finishedOnFrame, 7);  // last index 5: steps 0..5, ends on step 6, the 7th frame
    EXPECT_EQ(a->x(), 20);           // last key frame, not rewound
    EXPECT_TRUE(a->parent());
    EXPECT_FALSE(c->parent());  // its layer removes its object
    EXPECT_FALSE(g->isPlaying());
}

TEST_F(MultiLayerAnimationTest, AddingWhilePlayingIsRefused) {
    test::LogCapture log;
    MultiLayerAnimation g;
    g.addLayerXmlInfo(slide(1), obj());
    g.start();
    g.addLayerXmlInfo(slide(1), obj());
    EXPECT_TRUE(log.has("已经在播放中，不允许动态添加新的动画层！"));
    EXPECT_EQ(g.layers().size(), 1u);
    // slide(1) makes steps 0 and 1 and ends on the third frame. A group that has finished accepts
    // layers again.
    stage.step(3);  // ended
    g.addLayerXmlInfo(slide(1), obj());
    EXPECT_EQ(g.layers().size(), 2u);
}

TEST_F(MultiLayerAnimationTest, StopHalfwayCallsFinishedFromInsideStopButNotAfterTheEnd) {
    MultiLayerAnimation g;
    auto a = obj();
    g.addLayerXmlInfo(slide(4), a);
    g.addLayerXmlInfo(slide(6), obj());
    int finished = 0;
    g.cbFinished = [&] { ++finished; };
    g.start();
    stage.step(3);
    // Three frames made steps 0 to 2, leaving x at 20. Stopping a playing group counts as its
    // finish, reported before stop() returns; stopping one that has ended reports nothing.
    g.stop();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(a->x(), 20);  // where the stop found it
    g.stop();
    EXPECT_EQ(finished, 1);

    g.start();
    // The longer layer ends on step 7, the 8th frame, so ten frames include the second finish.
    stage.step(10);
    EXPECT_EQ(finished, 2);
    g.stop();
    EXPECT_EQ(finished, 2);
}

TEST_F(MultiLayerAnimationTest, DisposingFromTheFinishCallbackStopsThePass) {
    auto g = std::make_shared<MultiLayerAnimation>();
    auto first = obj(), second = obj();
    g->addLayerXmlInfo(slide(2), first);
    g->addLayerXmlInfo(slide(2), second);
    // Both layers end on the same frame. The callback disposes the group and drops its last
    // reference while that frame is still being worked through, so the pass must not use the group
    // or its layers afterwards.
    g->cbFinished = [&](MultiLayerAnimation* self) {
        self->dispose();
        g.reset();
    };
    g->start();
    stage.step(5);
    EXPECT_FALSE(g);
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
    EXPECT_EQ(second->x(), 20);
}

TEST_F(MultiLayerAnimationTest, ALoopingGroupRestartsEveryLayerInTheSameFrame) {
    MultiLayerAnimation g;
    g.loop = true;
    auto shortLayer = obj(), longLayer = obj(), leaving = obj();
    g.addLayerXmlInfo(slide(1), shortLayer);
    g.addLayerXmlInfo(slide(3), longLayer);
    g.addLayerXmlInfo(slide(1), leaving, 1, 1, 1, 1, true);
    int finished = 0;
    g.cbFinished = [&] { ++finished; };
    g.start();
    stage.step(4);  // steps 0..3 of the long layer
    EXPECT_EQ(longLayer->x(), 30);
    EXPECT_EQ(shortLayer->x(), 10);
    stage.step();  // the long layer ends: all restart and take step 0 in this frame
    EXPECT_EQ(longLayer->x(), 0);
    EXPECT_EQ(shortLayer->x(), 0);
    EXPECT_TRUE(shortLayer->visible());
    EXPECT_FALSE(leaving->parent());  // not put back
    stage.step();
    EXPECT_EQ(longLayer->x(), 10);
    stage.step(20);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(g.isPlaying());
    g.stop();
    // Stopping a looping group reports no finish, unlike stopping a plain one.
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(g.isPlaying());
}

TEST_F(MultiLayerAnimationTest, AGroupWithoutLayersNeverFinishes) {
    MultiLayerAnimation g;
    int finished = 0;
    g.cbFinished = [&] { ++finished; };
    // No layer can end here, so nothing brings about a finish and the group stays in the playing
    // state.
    g.start();
    stage.step(5);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(g.isPlaying());
}

TEST_F(MultiLayerAnimationTest, ASecondStartDoesNotStepTwicePerFrame) {
    MultiLayerAnimation g;
    auto a = obj();
    g.addLayerXmlInfo(slide(10), a);
    g.start();
    g.start();
    stage.step(3);  // steps 0, 1, 2
    // Two schedules would have made six steps and put x at 50.
    EXPECT_EQ(a->x(), 20);
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 1u);
}

TEST_F(MultiLayerAnimationTest, DisposeStopsSilentlyAndLeavesTheObjects) {
    MultiLayerAnimation g;
    auto a = obj();
    g.addLayerXmlInfo(slide(5), a);
    int finished = 0;
    g.cbFinished = [&] { ++finished; };
    g.start();
    stage.step(2);
    // Unlike stop(), this reports no finish. The layers go, but the quad stays where step 1 put
    // it.
    g.dispose();
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(a->isDisposed());
    EXPECT_EQ(a->x(), 10);
    EXPECT_TRUE(g.layers().empty());
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
}
