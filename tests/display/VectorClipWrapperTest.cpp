#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AnimTestSupport.h"
#include "core/events/GlobalTimer.h"
#include "display/classic/VectorClipWrapper.h"
#include "platform/overlay/Shape.h"
#include "platform/overlay/Stage.h"

using namespace vt;
using vt::test::FrameStage;

namespace {

overlay::MovieClipPtr clipOf(int frames) {
    std::vector<overlay::MovieClip::Frame> list;
    for (int i = 0; i < frames; ++i) list.push_back({std::make_shared<overlay::Shape>()});
    return std::make_shared<overlay::MovieClip>(std::move(list));
}

struct VectorClipWrapperTest : ::testing::Test {
    size_t scheduled() const { return GlobalTimer::instance().entryCount(); }
    FrameStage frames;  // manual clock and scheduler, stepped by hand
    overlay::StagePtr stage = std::make_shared<overlay::Stage>();
};

TEST_F(VectorClipWrapperTest, StartsStoppedOnFrameOneAndStaysThereOffStage) {
    auto mc = clipOf(10);
    mc->gotoAndStop(4);
    auto w = std::make_shared<VectorClipWrapper>(mc);
    EXPECT_EQ(mc->currentFrame(), 1);
    ASSERT_EQ(w->numChildren(), 1u);
    EXPECT_EQ(w->getChildAt(0), mc);
    EXPECT_EQ(scheduled(), 0u);  // the entry is made but parked until the wrapper is staged
    frames.step(30, 100);
    EXPECT_EQ(mc->currentFrame(), 1);
}

TEST_F(VectorClipWrapperTest, AdvancesByElapsedWallTimeAtFortyFiveFramesASecond) {
    // One display frame after staging, `ms` later: frames moved = ms / (1000/45), halves upward, from 1000/45 on.
    struct Case {
        int ms, frame;
    };
    for (const Case& c : {Case{20, 1}, Case{22, 1}, Case{23, 2}, Case{30, 2}, Case{40, 3}, Case{100, 6},
                          Case{90, 5}, Case{3000, 100}}) {
        auto mc = clipOf(100);
        auto w = std::make_shared<VectorClipWrapper>(mc);
        stage->addChild(w);
        frames.step(1, c.ms);
        EXPECT_EQ(mc->currentFrame(), c.frame) << c.ms << " ms";
        stage->removeChild(w.get());
    }
}

TEST_F(VectorClipWrapperTest, ShortFramesAddUpAndTheRemainderOfAnAdvanceIsDropped) {
    auto mc = clipOf(100);
    auto w = std::make_shared<VectorClipWrapper>(mc);
    stage->addChild(w);
    frames.step(1, 20);  // too soon: time keeps counting from the staging
    EXPECT_EQ(mc->currentFrame(), 1);
    frames.step(1, 20);  // 40 ms since the staging
    EXPECT_EQ(mc->currentFrame(), 3);
    frames.step(1, 30);  // one frame; the 7.8 ms beyond it are not carried over
    EXPECT_EQ(mc->currentFrame(), 4);
    frames.step(1, 15);
    EXPECT_EQ(mc->currentFrame(), 4);
    frames.step(1, 8);
    EXPECT_EQ(mc->currentFrame(), 5);
}

TEST_F(VectorClipWrapperTest, HoldsTheLastFrameAndStaysScheduledWhileStaged) {
    auto mc = clipOf(100);
    auto w = std::make_shared<VectorClipWrapper>(mc);
    stage->addChild(w);
    frames.step(30, 100);  // 3 s in display frames 100 ms apart: 5 clip frames each
    EXPECT_EQ(mc->currentFrame(), 100);
    frames.step(30, 33);
    EXPECT_EQ(mc->currentFrame(), 100);
    EXPECT_EQ(scheduled(), 1u);
    stage->removeChild(w.get());
    EXPECT_EQ(scheduled(), 0u);
}

TEST_F(VectorClipWrapperTest, StagedAgainItContinuesFromWhereItLeft) {
    auto mc = clipOf(100);
    auto w = std::make_shared<VectorClipWrapper>(mc);
    auto holder = std::make_shared<overlay::Sprite>();
    holder->addChild(w);
    frames.step(5, 100);  // not on the stage yet
    EXPECT_EQ(mc->currentFrame(), 1);
    stage->addChild(holder);  // staged through its parent
    frames.step(2, 40);
    EXPECT_EQ(mc->currentFrame(), 5);
    stage->removeChild(holder.get());
    frames.step(60, 50);
    EXPECT_EQ(mc->currentFrame(), 5);
    EXPECT_EQ(scheduled(), 0u);
    stage->addChild(holder);  // the time off the stage does not count
    EXPECT_EQ(scheduled(), 1u);
    frames.step(1, 30);
    EXPECT_EQ(mc->currentFrame(), 6);
    stage->addChild(w);  // moved to another parent on the same stage: still one entry
    EXPECT_EQ(scheduled(), 1u);
    frames.step(1, 30);
    EXPECT_EQ(mc->currentFrame(), 7);
}

TEST_F(VectorClipWrapperTest, DisposeLetsGoOfTheClipTheEntryAndTheStage) {
    auto mc = clipOf(100);
    auto w = std::make_shared<VectorClipWrapper>(mc);
    stage->addChild(w);
    frames.step(1, 30);
    ASSERT_EQ(mc->currentFrame(), 2);
    w->dispose();
    EXPECT_EQ(w->numChildren(), 0u);
    EXPECT_EQ(mc->parent(), nullptr);
    EXPECT_EQ(scheduled(), 0u);
    frames.step(10, 100);
    EXPECT_EQ(mc->currentFrame(), 2);
    stage->removeChild(w.get());
    stage->addChild(w);  // no longer listening: staging schedules nothing
    EXPECT_EQ(scheduled(), 0u);
    frames.step(1, 100);
    w->dispose();  // twice is harmless
    stage->removeChild(w.get());
}

TEST_F(VectorClipWrapperTest, MadeBeforeTheSchedulerIsAttachedItStillAdvancesOnceStaged) {
    GlobalTimer::instance().resetForTests();
    auto mc = clipOf(10);
    auto w = std::make_shared<VectorClipWrapper>(mc);
    GlobalTimer::instance().initialize(&frames.frames);
    stage->addChild(w);
    frames.step(1, 30);
    EXPECT_EQ(mc->currentFrame(), 2);
    stage->removeChild(w.get());
    stage->addChild(w);
    EXPECT_EQ(scheduled(), 1u);
}

TEST_F(VectorClipWrapperTest, AWrapperDroppedWithItsStageLeavesNoEntryBehind) {
    auto mc = clipOf(10);
    auto w = std::make_shared<VectorClipWrapper>(mc);
    stage->addChild(w);
    stage.reset();  // the stage goes without raising removed-from-stage
    EXPECT_EQ(scheduled(), 1u);
    w.reset();
    EXPECT_EQ(scheduled(), 0u);
    frames.step(3, 30);
}

TEST_F(VectorClipWrapperTest, AWrapperWithoutAClipIsEmptyAndHarmless) {
    auto w = std::make_shared<VectorClipWrapper>(nullptr);
    EXPECT_EQ(w->numChildren(), 0u);
    stage->addChild(w);
    frames.step(3, 30);
    w->dispose();
}

}  // namespace
