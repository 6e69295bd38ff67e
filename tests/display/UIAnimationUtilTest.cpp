/*
 * Builds multi-layer motions from a small motion description placed in the shared XML cache, and
 * checks where the animated objects end up. getAniData pairs an object with a motion name, the
 * size the motion was authored for and an optional position and alpha; getMultiLayerAni turns the
 * list into one group with a layer per entry. Nothing plays until start(), after which
 * stage.step() advances the frames.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "MotionXml.h"
#include "display/anim/UIAnimationUtil.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"

using namespace vt;
using vt::test::FrameStage;
using vt::test::motionXml;

namespace {

class UIAnimationUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is shared by the whole process, so it is emptied before and after a test to
        // keep motions from leaking between tests.
        UIXmlInfoManager::resetForTests();
        // Authored for 374 x 401: base offset 10, key frame offset 5, last key frame at 2.
        auto info = std::make_shared<XMLInfo>(test::parseXml(motionXml(
            "x=\"10\" y=\"4\" scaleX=\"1\" scaleY=\"1\" symbolName=\"ui/pane\"",
            {{"index=\"0\" x=\"5\" y=\"2\""}, {"index=\"2\" x=\"5\" y=\"2\""}})));
        // The cache key carries the ".xml" suffix, while getAniData is given the bare motion name.
        UIXmlInfoManager::instance().mapCommonInfo["alpha_fade_in.xml"] = info;
    }
    void TearDown() override { UIXmlInfoManager::resetForTests(); }
    FrameStage stage;
    std::shared_ptr<GpuContentDisplayBase> content = std::make_shared<GpuContentDisplayBase>();
};

}  // namespace

TEST_F(UIAnimationUtilTest, WrapsEachObjectScalesTheMotionToItsSizeAndKeepsTheOrder) {
    // Size over authored size gives the motion's scale: 748 / 374 = 2 and 401 / 401 = 1 here, 187
    // / 374 = 0.5 and 802 / 401 = 2 for the small one.
    auto wide = gpu::Quad::create(748, 401);
    auto small = gpu::Quad::create(187, 802);
    auto group = UIAnimationUtil::getMultiLayerAni(
        content.get(), {UIAnimationUtil::getAniData("alpha_fade_in", wide, 374, 401, 0, 0, 0.25), nullptr,
                        UIAnimationUtil::getAniData("alpha_fade_in", small, 374, 401)});
    // Three entries went in; the null one is skipped rather than kept as an empty layer.
    ASSERT_EQ(group->layers().size(), 2u);
    EXPECT_FALSE(group->isPlaying());
    auto wrapWide = std::dynamic_pointer_cast<LayerSprite>(group->layers()[0]->aniContent());
    auto wrapSmall = std::dynamic_pointer_cast<LayerSprite>(group->layers()[1]->aniContent());
    ASSERT_TRUE(wrapWide && wrapSmall);
    EXPECT_EQ(wide->parent(), wrapWide->panelTopLayer().get());
    EXPECT_EQ(wrapWide->parent(), content->aniLayer().get());
    // List order becomes child order, so a later entry is drawn over an earlier one.
    EXPECT_EQ(content->aniLayer()->getChildIndex(wrapSmall.get()), 1);
    EXPECT_EQ(wrapWide->alpha(), 0.25);

    group->start();
    EXPECT_DOUBLE_EQ(wrapWide->x(), (10 + 5) * 2.0);   // twice as wide: both offsets doubled
    EXPECT_DOUBLE_EQ(wrapWide->y(), 4 + 2);
    EXPECT_DOUBLE_EQ(wrapSmall->x(), (10 + 5) * 0.5);
    EXPECT_DOUBLE_EQ(wrapSmall->y(), (4 + 2) * 2.0);
    int finished = 0;
    group->cbFinished = [&] { ++finished; };
    stage.step(4);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(wrapWide->parent(), nullptr);  // removed at the end (isRemove)
    // Removed from the display list but not disposed, so the wrapper and its object can still be
    // used.
    EXPECT_FALSE(wrapWide->isDisposed());
}

TEST_F(UIAnimationUtilTest, WithoutWrapperTheObjectItselfIsPlacedAndAddedNowhere) {
    auto pane = gpu::Quad::create(374, 401);
    auto group = UIAnimationUtil::getMultiLayerAni(
        content.get(), {UIAnimationUtil::getAniData("alpha_fade_in", pane, 374, 401, 120, 35)}, true, false, false);
    ASSERT_EQ(group->layers().size(), 1u);
    EXPECT_EQ(group->layers()[0]->aniContent(), pane);
    // The position goes onto the object itself, since there is no wrapper to carry it. The caller
    // has to add the object to a parent.
    EXPECT_EQ(pane->x(), 120);
    EXPECT_EQ(pane->y(), 35);
    EXPECT_EQ(pane->parent(), nullptr);
    EXPECT_EQ(content->aniLayer()->numChildren(), 0);
}

TEST_F(UIAnimationUtilTest, AMotionMissingFromTheCacheShowsAtScaleZeroAndEndsOnTheSecondStep) {
    auto pane = gpu::Quad::create(374, 401);
    auto group = UIAnimationUtil::getMultiLayerAni(content.get(),
                                                   {UIAnimationUtil::getAniData("no_such", pane, 374, 401)}, false, false);
    int finished = 0;
    group->cbFinished = [&] { ++finished; };
    group->start();
    // Without motion data the object is scaled to nothing, yet the group still finishes, so code
    // waiting for cbFinished is not left hanging.
    EXPECT_EQ(pane->scaleX(), 0);
    stage.step();
    EXPECT_EQ(finished, 0);
    stage.step();
    EXPECT_EQ(finished, 1);
}
