/*
 * Drives the marquee strip on a hand-moved clock and checks where its text sits, how texts queue
 * and when a line ends. Each fixture test inserts texts, and those that need time to pass step
 * frames with run() before they read the content's state, so nothing waits on real time. A line
 * lives for 80 ticks of 1000/30 ms, and the step sizes are picked around that limit. The last test
 * stands apart and checks that the UI root builds panels from their ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/text/UITextField.h"
#include "screens/base/SharedScreens.h"
#include "screens/input/PanelInput.h"
#include "screens/marquee/MarqueeAni.h"
#include "screens/marquee/PanelMarquee.h"

using namespace vt;

namespace {

class MarqueeTest : public test::DisplayFixture {
protected:
    void TearDown() override {
        panel->dispose();
        DisplayFixture::TearDown();
    }
    // Steps frames of `ms` each until the clock has moved by `total` ms.
    void run(int64_t total, int64_t ms = 33) {
        // Overshoots when total is no multiple of ms: run(2700) takes 82 steps of 33 and moves the
        // clock 2,706 ms.
        for (int64_t t = 0; t < total; t += ms) {
            clock->advance(ms);
            frames.raise();
        }
    }
    std::shared_ptr<PanelMarquee> panel = std::make_shared<PanelMarquee>();
};

}  // namespace

TEST(MarqueeAniLine, PositionByTick) {
    const double h = 20;
    struct Case {
        int64_t tick;
        // The line slides up 2.4 per tick from 30 to 6, is held through tick 70, then leaves at
        // 26/7 per tick. Tick 79 lies beyond -20 at about -27.4, and tick 80 settles on -20, which
        // is -h.
        double y;
    } cases[] = {{0, 30}, {5, 18}, {10, 6}, {11, 6}, {70, 6}, {71, 6 - 26.0 / 7}, {77, 6 - 26.0}, {79, 6 - 26.0 / 7 * 9},
                 {80, -20}, {200, -20}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(MarqueeAni::lineY(c.tick, h), c.y) << "tick " << c.tick;
}

TEST_F(MarqueeTest, FirstTextPlaysAtOnceAndTheStripMeetsTheRightEdge) {
    panel->setSize(1000, 600);
    EXPECT_TRUE(panel->insertTxt("a"));
    EXPECT_EQ(panel->curListLen(), 0);
    auto c = panel->marqueeContent();
    ASSERT_TRUE(c->ani());
    EXPECT_FALSE(c->idle());
    EXPECT_DOUBLE_EQ(c->ani()->x(), 1000 - 775);
    EXPECT_DOUBLE_EQ(c->ani()->y(), 114);
    ASSERT_TRUE(c->ani()->clipRect());
    EXPECT_DOUBLE_EQ(c->ani()->clipRect()->width, 775);
    EXPECT_DOUBLE_EQ(c->ani()->clipRect()->height, 30);
    EXPECT_EQ(c->ani()->text()->text().value_or(""), "a");
}

TEST_F(MarqueeTest, QueueLimitRefusesTheTextPastIt) {
    panel->setTxtListLen(50);
    EXPECT_TRUE(panel->insertTxt("playing"));
    // The text being played does not count against the limit, so 51 inserts succeed before one is
    // refused.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(panel->insertTxt("t" + std::to_string(i)));
    EXPECT_FALSE(panel->insertTxt("one too many"));
    EXPECT_EQ(panel->curListLen(), 50);
}

TEST_F(MarqueeTest, TwoTextsPlayOneAfterTheOtherEachFor80Ticks) {
    EXPECT_TRUE(panel->insertTxt("first"));
    EXPECT_TRUE(panel->insertTxt("second"));
    EXPECT_EQ(panel->curListLen(), 1);
    auto c = panel->marqueeContent();
    // 80 ticks of 1000/30 ms end the line at 2,667 ms.
    run(2640);
    EXPECT_EQ(c->ani()->text()->text().value_or(""), "first");
    // 2,640 ms is tick 79.2, still the first line; 66 ms more make 2,706 and cross the end.
    run(66);
    EXPECT_EQ(c->ani()->text()->text().value_or(""), "second");
    EXPECT_EQ(panel->curListLen(), 0);
    run(2700);
    EXPECT_TRUE(c->idle());
    // A new text after the queue ran dry plays at once.
    EXPECT_TRUE(panel->insertTxt("third"));
    EXPECT_FALSE(c->idle());
    EXPECT_EQ(c->ani()->text()->text().value_or(""), "third");
}

TEST_F(MarqueeTest, SlowFramesJumpButDoNotStretchTheLine) {
    EXPECT_TRUE(panel->insertTxt("slow"));
    auto c = panel->marqueeContent();
    run(500, 250);  // two frames: tick 15, the line is held
    EXPECT_DOUBLE_EQ(c->ani()->text()->y(), 6);
    run(2250, 250);  // 2,750 ms: past tick 80
    EXPECT_TRUE(c->idle());
    EXPECT_FALSE(c->ani()->playing());
}

TEST(SharedScreens, UiRootMakesTheInstalledPanelsByTheirIds) {
    SharedScreens::install();
    UIMain::resetForTests();
    auto& ui = UIMain::instance();
    EXPECT_TRUE(std::dynamic_pointer_cast<PanelMarquee>(ui->getPanel("PanelMarquee")));
    EXPECT_TRUE(std::dynamic_pointer_cast<PanelInput>(ui->getPanel("PanelInput")));
    UIMain::resetForTests();
}
