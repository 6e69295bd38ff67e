// Screen effects: one shake at a time (a declined request's callbacks, stopping only one's own shake), the
// time slow's frame rate, and the overlays' dimming of the panel.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/view/BattleScene.h"
#include "battle/view/animation/ActionEffectBlkScreen.h"
#include "battle/view/animation/ActionEffectFlashScreen.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/animation/ActionEffectTimeSlow.h"
#include "battle/view/animation/RuntimeFrameRate.h"
#include "support/BattleSceneFakes.h"

using namespace vt;

namespace {
class ScreenEffectTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        RuntimeFrameRate::install([this] { return frames.frameRate(); }, [this](double f) { frames.setFrameRate(f); });
        target->setX(5);
    }
    void TearDown() override {
        ActionEffectScreenShake::stopAll();
        RuntimeFrameRate::reset();
        ViewTest::TearDown();
    }
    // A shake motion of `n` frames moving the object 10 px per frame.
    XMLInfoPtr shake(int n) {
        auto doc = XmlDocument::parse(test::layerMotion("shake", n - 1));
        auto info = std::make_shared<XMLInfo>(doc->root());
        info->xml = XmlNode{};
        return info;
    }
    std::shared_ptr<gpu::Sprite> target = gpu::Sprite::create();
    std::vector<std::string> log;
    ActionEffectScreenShake::Callback note(std::string s) {
        return [this, s] { log.push_back(s + "@" + std::to_string(frameNo)); };
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++frameNo;
            step();
        }
    }
    int frameNo = 0;
};
}  // namespace

TEST_F(ScreenEffectTest, ASecondShakeIsDeclinedWithItsCallbacksLater) {
    auto first = ActionEffectScreenShake::startShaking(shake(10), target, 0, note("start1"), note("end1"));
    ASSERT_NE(first, nullptr);
    auto second = ActionEffectScreenShake::startShaking(shake(10), target, 0, note("start2"), note("end2"));
    EXPECT_EQ(second, nullptr);
    frame(20);
    EXPECT_EQ(log, (std::vector<std::string>{"start1@0", "start2@1", "end2@3", "end1@11"}));
    EXPECT_EQ(ActionEffectScreenShake::current(), nullptr);
    EXPECT_DOUBLE_EQ(target->x(), 5);  // back where it was
}

TEST_F(ScreenEffectTest, StoppingEndsOnlyOnesOwnShakeAndDropsItsFinish) {
    auto mine = ActionEffectScreenShake::startShaking(shake(30), target, 0, nullptr, note("end"));
    frame(3);
    EXPECT_NE(target->x(), 5);
    // Another caller's stop (its own shake was declined, or long over) leaves this one running.
    ActionEffectScreenShake::stopShaking(nullptr);
    auto other = ActionEffectScreenShake::startShaking(shake(5), target, 0);
    EXPECT_EQ(other, nullptr);
    ActionEffectScreenShake::stopShaking(other.get());
    EXPECT_EQ(ActionEffectScreenShake::current(), mine);
    ActionEffectScreenShake::stopShaking(mine.get());
    EXPECT_EQ(ActionEffectScreenShake::current(), nullptr);
    EXPECT_DOUBLE_EQ(target->x(), 5);
    frame(40);
    EXPECT_TRUE(log.empty());
    EXPECT_DOUBLE_EQ(target->x(), 5);
}

TEST_F(ScreenEffectTest, StoppingAShakeThatHasNotBegunCancelsItsBeginning) {
    auto s = ActionEffectScreenShake::startShaking(shake(10), target, 4, note("start"), note("end"));
    frame(2);
    ActionEffectScreenShake::stopShaking(s.get());
    frame(20);
    EXPECT_TRUE(log.empty());
    EXPECT_DOUBLE_EQ(target->x(), 5);
    // The slot is free again: the next request plays.
    EXPECT_NE(ActionEffectScreenShake::startShaking(shake(3), target, 0), nullptr);
}

TEST_F(ScreenEffectTest, FreezeHoldsOnlyAShakeThatHasBegun) {
    auto s = ActionEffectScreenShake::startShaking(shake(10), target, 3, note("start"), note("end"));
    ActionEffectScreenShake::freeze();
    frame(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start@3"}));
    frame(2);
    ActionEffectScreenShake::freeze();
    double held = target->x();
    frame(20);
    EXPECT_DOUBLE_EQ(target->x(), held);
    ActionEffectScreenShake::defreeze();
    frame(20);
    EXPECT_EQ(log.back(), "end@34");  // 14 without the 20 frozen frames
}

TEST_F(ScreenEffectTest, TimeSlowLowersTheRateForItsInterval) {
    {
        ActionEffectTimeSlow slow(0, 5);
        std::vector<double> rates;
        for (int i = 0; i < 8; ++i) {
            frame();
            rates.push_back(frames.frameRate());
        }
        EXPECT_EQ(rates, (std::vector<double>{10, 10, 10, 10, 10, 10, 30, 30}));
    }
    ScreenEffectFlags::isTimeSlowed = true;
    ActionEffectTimeSlow cut(0, 50);
    frame(3);
    EXPECT_EQ(frames.frameRate(), 10);
    cut.dispose();
    EXPECT_EQ(frames.frameRate(), 30);
    EXPECT_FALSE(ScreenEffectFlags::isTimeSlowed);

    ActionEffectTimeSlow never(5, 5);
    frame(2);
    never.dispose();
    frame(10);
    EXPECT_EQ(frames.frameRate(), 30);
}

TEST_F(ScreenEffectTest, OverlaysDimThePanelFromTheirStartAndTheFirstToGoBringsItBack) {
    auto scene = BattleScene::create(960, 640);
    screen->addChild(scene);
    auto info = std::make_shared<InfoEffect>();
    info->type = InfoEffect::EFFECT_TYPE_FLASH_SCREEN;
    auto caster = test::FakeSceneUnit::make("hero", 100, 300, 1, 1);
    scene->addUnit(caster);
    auto flash = ActionEffectFlashScreen::create(info, caster, scene, nullptr);
    EXPECT_EQ(flash->parent(), scene->topMostLayer().get());
    EXPECT_EQ(caster->display->parent(), scene->topMostLayer().get());  // in front of the overlay
    EXPECT_EQ(scene->topMostLayer()->getChildIndex(caster->display.get()), 1);
    auto delayed = std::make_shared<InfoEffect>(*info);
    delayed->type = InfoEffect::EFFECT_TYPE_BLACK_SCREEN;
    delayed->delay = 5;
    auto black = ActionEffectBlkScreen::create(delayed, caster, scene, nullptr);
    EXPECT_EQ(alphas, (std::vector<double>{0.3}));  // the black one waits for its delay
    frame(5);
    EXPECT_EQ(alphas.back(), 0.3);
    caster->dead = true;
    ScreenEffectFlags::isScreenFlashing = true;
    flash->dispose();
    EXPECT_FALSE(ScreenEffectFlags::isScreenFlashing);
    EXPECT_EQ(BattlePanelAlpha::current(), 1);  // the first to go brings the panel back, the black one still shows
    EXPECT_NE(black->parent(), nullptr);
    EXPECT_EQ(caster->display->parent(), scene->unitLayer().get());  // back among the units, dead or not
    black->dispose();
    EXPECT_EQ(alphas, (std::vector<double>{0.3, 0.3, 1, 1}));
    // An overlay that ends before its start never dimmed the panel; its end still sets full opacity.
    BattlePanelAlpha::hideForCutIn();
    auto early = ActionEffectBlkScreen::create(delayed, caster, scene, nullptr);
    early->dispose();
    EXPECT_EQ(BattlePanelAlpha::current(), 1);
    scene->dispose();
}
