// The development overlay: error reports open its log view, which keeps at most 1000 lines.
#include <gtest/gtest.h>

#include "core/base/Utility.h"
#include "features/system/DebugMessagePanel.h"
#include "support/LogCapture.h"

using namespace vt;

TEST(DebugMessagePanel, ErrorReportsOpenTheLogViewInDevelopmentModeOnly) {
    DebugMessagePanel::resetForTests();
    {
        test::LogCapture quiet(false);
        auto& p = DebugMessagePanel::instance();
        Utility::error(std::string("vt::Somewhere"), "went wrong");
        EXPECT_FALSE(p->logViewOpen());
        EXPECT_TRUE(p->lines().empty());
    }
    test::LogCapture dev(true);
    auto& p = DebugMessagePanel::instance();
    Utility::error(std::string("vt::Somewhere"), "went wrong", std::string("at frame 1\nat frame 2"));
    EXPECT_TRUE(p->logViewOpen());
    ASSERT_EQ(p->lines().size(), 3u);
    EXPECT_NE(p->lines()[0].find("went wrong"), std::string::npos);
    EXPECT_EQ(p->lines()[2], "at frame 2");
    DebugMessagePanel::resetForTests();
}

TEST(DebugMessagePanel, BeyondAThousandLinesTheFirstHundredGo) {
    DebugMessagePanel::resetForTests();
    test::LogCapture dev(true);
    auto& p = DebugMessagePanel::instance();
    for (int i = 0; i < 1000; ++i) p->addErrorText("line " + std::to_string(i));
    EXPECT_EQ(p->lines().size(), 1000u);
    p->addErrorText("line 1000");
    EXPECT_EQ(p->lines().size(), 901u);
    EXPECT_EQ(p->lines().front(), "line 100");
    EXPECT_EQ(p->lines().back(), "line 1000");
    DebugMessagePanel::resetForTests();
}

TEST(DebugMessagePanel, OpeningTheConsoleShowsTheLinesLoggedWhileItWasClosed) {
    DebugMessagePanel::resetForTests();
    test::LogCapture dev(true);
    auto& p = DebugMessagePanel::instance();
    p->addText("first");
    p->addText("second");
    ASSERT_FALSE(p->logViewOpen());
    p->toggle();
    EXPECT_EQ(p->logView()->text(), "first\nsecond\n");
    p->addText("third");
    EXPECT_EQ(p->logView()->text(), "first\nsecond\nthird\n") << "an open console shows each line as it comes";
    p->toggle();
    p->addText("fourth");
    p->addErrorText("broke");
    EXPECT_TRUE(p->logViewOpen());
    EXPECT_EQ(p->logView()->text(), "first\nsecond\nthird\nfourth\nbroke\n");
    DebugMessagePanel::resetForTests();
}
