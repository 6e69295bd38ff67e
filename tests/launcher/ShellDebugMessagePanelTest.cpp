#include "launcher/display/ShellDebugMessagePanel.h"

#include <gtest/gtest.h>

#include "core/base/Utility.h"
#include "launcher/core/ShellCoreConstant.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {
struct DebugPanelTest : ::testing::Test {
    void SetUp() override { ShellDebugMessagePanel::resetForTests(); }
    void TearDown() override {
        ShellCoreConstant::DEVELOPMENT_MODE = false;
        ShellDebugMessagePanel::resetForTests();
    }
    test::LogCapture log;
};
}  // namespace

TEST_F(DebugPanelTest, OffOutsideDevelopmentModeItKeepsNothing) {
    ShellCoreConstant::DEVELOPMENT_MODE = false;
    auto& p = ShellDebugMessagePanel::instance();
    EXPECT_EQ(p.display()->numChildren(), 0u);
    p.addErrorText("boom");
    EXPECT_TRUE(p.lines().empty());
    EXPECT_FALSE(p.messagesShown());
}

TEST_F(DebugPanelTest, ErrorsOpenTheMessagesAndTheOldestHundredGoPastAThousand) {
    ShellCoreConstant::DEVELOPMENT_MODE = true;
    auto& p = ShellDebugMessagePanel::instance();
    p.display();
    for (int i = 0; i < 1001; ++i) p.addText("line " + std::to_string(i));
    EXPECT_FALSE(p.messagesShown());
    EXPECT_EQ(p.lines().size(), 1001u);
    p.addText("next");
    EXPECT_EQ(p.lines().size(), 902u);
    EXPECT_EQ(p.lines().front(), "line 100");
    // The launcher's error log reaches the panel and opens it.
    Utility::error(std::string("vt.Somewhere"), "it broke", std::string("at frame 3"));
    EXPECT_TRUE(p.messagesShown());
    EXPECT_EQ(p.lines().back(), "[ERROR]vt.updater.shell.ShellDebugMessagePanel: it broke\nat frame 3");
    p.toggle();
    EXPECT_FALSE(p.messagesShown());
}
