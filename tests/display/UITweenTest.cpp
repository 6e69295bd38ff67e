/*
 * Runs the tween classes frame by frame and compares what the steps leave on a display object, a
 * text field or a recording bar with worked-out values. A test sets up its animation, starts it
 * with start, star or play, and then advances it with stage.step, so the step counts in the
 * assertions are exact. The fixture gives each test its own stage and target object. Callbacks
 * write into local variables, which shows how often and by which step they ran.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "display/text/UITextField.h"
#include "display/tween/UIAlphaAnimation.h"
#include "display/tween/UIFadeInAnimation.h"
#include "display/tween/UIFadeOutAnimation.h"
#include "display/tween/UILeftMoveAnimation.h"
#include "display/tween/UIMoveAnimation.h"
#include "display/tween/UINumberAnimation.h"
#include "display/tween/UIPctLineAnimation.h"
#include "display/tween/UIProgressAnimation.h"
#include "support/LogCapture.h"

using namespace vt;
using vt::test::FrameStage;

namespace {

// Keeps the values handed to setPct in order, so a test can check the number of updates as well as
// the last one.
struct Bar : PctTarget {
    std::vector<double> pct;
    void setPct(double p) override { pct.push_back(p); }
};

class UITweenTest : public ::testing::Test {
protected:
    // stage must stay above obj: members are initialised in the order they are declared, and obj
    // is taken from stage.
    FrameStage stage;
    gpu::QuadPtr obj = stage.target();
};

}  // namespace

TEST_F(UITweenTest, SevenFrameFadeInReachesExactlyOneOnStepSeven) {
    UIFadeInAnimation fade;
    fade.showObj(obj);
    fade.param = amf::Value(0);  // 0 is not null: it is passed
    std::vector<amf::Value> got;
    fade.cbFinished = [&](const amf::Value& p) { got.push_back(p); };
    fade.start();
    EXPECT_EQ(obj->alpha(), 0);
    for (int k = 1; k <= 6; ++k) {
        stage.step();
        EXPECT_NEAR(obj->alpha(), k / 7.0, 1e-12) << "step " << k;
        EXPECT_TRUE(got.empty());
    }
    stage.step();
    EXPECT_EQ(obj->alpha(), 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].isInt() || got[0].isNumber());
    EXPECT_FALSE(fade.isRunning());
}

TEST_F(UITweenTest, FadeOutStartsAtOneFromAnyAlphaAndEndsAtExactlyZero) {
    obj->setAlpha(0.3);
    UIFadeOutAnimation fade;
    fade.showObj(obj);
    int finished = 0;
    fade.cbFinished = [&] { ++finished; };
    fade.start();
    EXPECT_EQ(obj->alpha(), 1);
    stage.step(6);
    EXPECT_NEAR(obj->alpha(), 1 / 7.0, 1e-12);
    stage.step();
    EXPECT_EQ(obj->alpha(), 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenTest, AStoppedFadeKeepsItsCountAndASecondStartNeverStepsTwicePerFrame) {
    UIFadeInAnimation fade;
    fade.showObj(obj);
    int finished = 0;
    fade.cbFinished = [&] { ++finished; };
    fade.start();
    stage.step(3);
    fade.stop();
    // Five more counted frames would carry the fade past its seventh step; stopped, it counts none
    // of them.
    stage.step(5);
    fade.start();
    fade.start();
    stage.step(1);
    EXPECT_NEAR(obj->alpha(), 1 / 7.0, 1e-12);  // one step per frame
    // The count went on from 3 while alpha began again at 0: the first step after the restart
    // gives 1/7, not 4/7, yet the finish comes on the fourth, since 3 + 4 = 7.
    stage.step(2);
    EXPECT_EQ(finished, 0);
    stage.step();
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenTest, PulseGoesDownFirstAndTurnsAtZeroAndOne) {
    UIAlphaAnimation pulse;
    pulse.showObj(obj);
    pulse.start();
    std::vector<double> a;
    // At 0.05 a step the pulse needs about 20 steps down and 20 up, so 45 leave values after the 1
    // for the check that it turns there.
    for (int i = 0; i < 45; ++i) {
        stage.step();
        a.push_back(obj->alpha());
    }
    EXPECT_NEAR(a[0], 0.95, 1e-9);
    auto firstZero = std::find(a.begin(), a.end(), 0.0);
    ASSERT_NE(firstZero, a.end());
    EXPECT_GT(*(firstZero + 1), 0);
    auto firstOne = std::find(firstZero, a.end(), 1.0);
    ASSERT_NE(firstOne, a.end());
    EXPECT_LT(*(firstOne + 1), 1);
    for (double v : a) EXPECT_TRUE(v >= 0 && v <= 1) << v;
    pulse.stop();
    stage.step(3);
    EXPECT_EQ(obj->alpha(), a.back());
}

TEST_F(UITweenTest, MoveEasesDownAndLandsOnTheTarget) {
    UIMoveAnimation move(obj, 125);
    int finished = 0;
    move.cbFinished = [&] { ++finished; };
    move.star();
    stage.step();
    // The values fit a step of a fifth of the remaining way plus 1: 125 / 5 + 1 = 26, then 99 / 5
    // + 1 = 20.8 more.
    EXPECT_DOUBLE_EQ(obj->y(), 26);
    stage.step();
    EXPECT_DOUBLE_EQ(obj->y(), 46.8);
    int steps = 2;
    while (obj->y() < 125) {
        stage.step();
        ++steps;
    }
    // Reaching the target and finishing are separate steps: y is at 125 or beyond when the loop
    // ends, and the next step leaves it at exactly 125 and calls back.
    EXPECT_EQ(finished, 0);
    stage.step();
    EXPECT_EQ(obj->y(), 125);
    EXPECT_EQ(finished, 1);
    EXPECT_LT(steps, 30);
}

TEST_F(UITweenTest, LeftMoveHalvesInWholePixelsAndLandsOnStepN) {
    UILeftMoveAnimation move(obj, 100, 0, 10);
    int finished = 0;
    move.cbMoveFinished = [&] { ++finished; };
    move.star();
    std::vector<double> xs;
    for (int i = 0; i < 10; ++i) {
        stage.step(1, 34);  // a full frame time between steps
        xs.push_back(obj->x());
    }
    // A step adds half the remaining way and cuts to a whole pixel: 75 + 12.5 gives 87. From 99
    // that adds nothing, so it takes the tenth and last step to set 100.
    EXPECT_EQ(xs, (std::vector<double>{50, 75, 87, 93, 96, 98, 99, 99, 99, 100}));
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenTest, LeftMoveSkipsAFrameThatComesTooSoon) {
    UILeftMoveAnimation move(obj, 100, 0, 10);
    move.star();
    stage.step(1, 34);
    stage.step(1, 10);
    EXPECT_EQ(obj->x(), 50);
    // By this frame 10 + 30 = 40 has passed since the last move, so the object moves again.
    stage.step(1, 30);
    EXPECT_EQ(obj->x(), 75);
}

TEST_F(UITweenTest, NumberTexts) {
    struct Case {
        const char* what;
        double from, add;
        bool isInt;
        std::vector<std::string> expectAt;  // texts of steps 1, 2, 6 and 16
    };
    // Step 1 shows the start value and 15 increments follow, cut to the unit shown: 100 / 15 gives
    // 6, so step 6 shows 30 and step 15 shows 84, and step 16 jumps to 100. In tenths, 2.5 / 15
    // gives 0.1.
    for (const Case& c : {Case{"100 from 0, whole", 0, 100, true, {"0", "6", "30", "100"}},
                          Case{"3 from 10, tenths", 10, 3, false, {"10.0", "10.2", "11.0", "13.0"}},
                          Case{"2.5 from 0, tenths", 0, 2.5, false, {"0.0", "0.1", "0.5", "2.5"}}}) {
        auto text = UITextField::create();
        UINumberAnimation n(text, c.add, "+", " exp");
        n.starNum = c.from;
        n.isInt = c.isInt;
        n.play();
        std::vector<std::string> shown;
        for (int i = 0; i < 17; ++i) {
            stage.step();
            shown.push_back(text->text().value_or("(none)"));
        }
        EXPECT_EQ(shown[16], shown[15]) << c.what;  // no step after the last
        const int at[] = {0, 1, 5, 15};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown[at[i]], "+" + c.expectAt[i] + " exp") << c.what;
        if (c.isInt) { EXPECT_EQ(shown[14], "+84 exp"); }
        EXPECT_FALSE(n.isRunning()) << c.what;
    }
}

TEST_F(UITweenTest, ProgressWithoutLevelUp) {
    auto bar = std::make_shared<Bar>();
    UIProgressAnimation p(bar, 0.5, 0.3);
    std::vector<double> finished;
    p.cbFinished = [&](double t) { finished.push_back(t); };
    p.play();
    stage.step(16);
    ASSERT_EQ(bar->pct.size(), 16u);
    EXPECT_DOUBLE_EQ(bar->pct[0], 0.5);
    for (size_t i = 1; i < 15; ++i) EXPECT_LT(bar->pct[i], bar->pct[i - 1]);
    EXPECT_DOUBLE_EQ(bar->pct[15], 0.3);
    EXPECT_EQ(finished, std::vector<double>{0.3});
}

TEST_F(UITweenTest, ProgressWithLevelUpPassesFullOnce) {
    auto bar = std::make_shared<Bar>();
    UIProgressAnimation p(bar, 0.5, 0.3, true);
    p.param = amf::Value(std::string("hero"));
    std::vector<std::string> maxed;
    p.cbIsMax = [&](const amf::Value& v) { maxed.push_back(v.toString()); };
    p.play();
    stage.step(20);
    EXPECT_EQ(maxed, std::vector<std::string>{"hero"});
    ASSERT_EQ(bar->pct.size(), 16u);
    // The bar is not set to 1 on the way: passing full is told by cbIsMax alone.
    for (double v : bar->pct) EXPECT_TRUE(v >= 0 && v < 1) << v;
    EXPECT_DOUBLE_EQ(bar->pct.back(), 0.3);
}

TEST_F(UITweenTest, ProgressTargetZeroWithoutLevelUpFinishesAtOnceAndLevelUpToZeroStillPassesFull) {
    auto bar = std::make_shared<Bar>();
    UIProgressAnimation p(bar, 0.4, 0);
    std::vector<double> finished;
    p.cbFinished = [&](double t) { finished.push_back(t); };
    p.play();
    // Checked before any stage.step: play itself calls back, with the bar untouched.
    EXPECT_EQ(finished, std::vector<double>{0});
    EXPECT_TRUE(bar->pct.empty());

    auto bar2 = std::make_shared<Bar>();
    UIProgressAnimation lv(bar2, 0.4, 0, true);
    int maxed = 0;
    lv.cbIsMax = [&] { ++maxed; };
    lv.play();
    stage.step(16);
    EXPECT_EQ(maxed, 1);
    EXPECT_EQ(bar2->pct.back(), 0);
}

TEST_F(UITweenTest, ProgressPastFullWithoutLevelUpIsLogged) {
    test::LogCapture log;
    auto bar = std::make_shared<Bar>();
    UIProgressAnimation p(bar, 0.9, 1.2);
    p.play();
    stage.step(16);
    EXPECT_TRUE(log.has("数据没升级，但是"));
    EXPECT_DOUBLE_EQ(bar->pct.back(), 1.2);
}

TEST_F(UITweenTest, PctLineWrapsOnceWithLevelUp) {
    auto bar = std::make_shared<Bar>();
    UIPctLineAnimation line(bar, 150, 60, 200, true);  // 150 -> 200 (full) -> 60 over 15 steps of 7 px
    int maxed = 0;
    line.cbIsMax = [&] { ++maxed; };
    line.play();
    // The way is 50 px to full plus 60, 110 in all; 15 moves of 7 cover 105, so the last one has
    // to set the target instead of adding 7.
    stage.step(18);
    EXPECT_EQ(maxed, 1);
    ASSERT_EQ(bar->pct.size(), 16u);
    EXPECT_DOUBLE_EQ(bar->pct[0], 0.75);
    EXPECT_DOUBLE_EQ(bar->pct[15], 0.3);
    for (double v : bar->pct) EXPECT_TRUE(v >= 0 && v < 1) << v;
}
