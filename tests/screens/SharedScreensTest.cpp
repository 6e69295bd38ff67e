/*
 * Checks how a top bar takes over its content's back callback, and how the background marks its
 * fades and stays registered only while it lives.
 */
#include <gtest/gtest.h>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/SharedBackground.h"
#include "screens/background/Background.h"
#include "screens/top/PanelTop.h"

using namespace vt;

TEST(PanelTop, ContentHandsItsBackCallbackToTheBar) {
    auto panel = std::make_shared<GpuDisplayBase>();
    auto content = std::make_shared<GpuContentDisplayBase>();
    int backs = 0;
    content->registerTopBackBtnCallback(Fn<void()>([&] { ++backs; }));
    auto bar = std::make_shared<PanelTop>();
    // The callback is registered first and handed over by addTop. The content gets a plain
    // pointer, so bar has to outlive its use here.
    content->addTop(bar.get());
    EXPECT_EQ(content->topPanel(), bar.get());
    bar->topContent()->clickBack();
    EXPECT_EQ(backs, 1);
    bar->registerClickBackCallback(nullptr);
    bar->topContent()->clickBack();
    EXPECT_EQ(backs, 1);
}

TEST(Background, SwitchesWithoutMotion) {
    EXPECT_EQ(Background::instance(), nullptr);
    {
        auto bg = Background::create();
        EXPECT_EQ(Background::instance(), bg.get());
        EXPECT_EQ(SharedBackground::current(), bg.get());
        std::vector<std::string> calls;
        // Both callbacks run inside the call. fadeOut sets the mark before its callback, while
        // fadeIn clears it only after, hence "in:still marked".
        bg->fadeOut(Fn<void()>([&] { calls.push_back(bg->isFadedOut() ? "out:marked" : "out"); }));
        EXPECT_TRUE(bg->isFadedOut());
        bg->fadeIn(Fn<void()>([&] { calls.push_back(bg->isFadedOut() ? "in:still marked" : "in"); }));
        EXPECT_FALSE(bg->isFadedOut());
        EXPECT_EQ(calls, (std::vector<std::string>{"out:marked", "in:still marked"}));
        // Destroyed while faded out: both global pointers still have to go back to null.
        bg->fadeOut();
    }
    EXPECT_EQ(Background::instance(), nullptr);
    EXPECT_EQ(SharedBackground::current(), nullptr);
}
