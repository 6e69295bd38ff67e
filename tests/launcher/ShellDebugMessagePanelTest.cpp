/*
 * Drives the development message panel through its own calls and through pointer, wheel and key
 * input on an overlay stage, so hit testing is covered as well. The panel is a singleton and
 * depends on the static DEVELOPMENT_MODE, so each test sets the mode before it uses the panel, and
 * the fixture resets both afterwards. Lines are kept while the messages are hidden and reach the
 * text box when they are shown.
 */
#include "launcher/display/ShellDebugMessagePanel.h"

#include <gtest/gtest.h>

#include "core/base/Utility.h"
#include "launcher/core/ShellCoreConstant.h"
#include "platform/overlay/Stage.h"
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
    // The line carries the panel's class name, not the "vt.Somewhere" passed in, and the third
    // argument follows on a line of its own.
    EXPECT_EQ(p.lines().back(), "[ERROR]vt.updater.shell.ShellDebugMessagePanel: it broke\nat frame 3");
    p.toggle();
    EXPECT_FALSE(p.messagesShown());
}

TEST_F(DebugPanelTest, TheCornerTogglesTheMessagesAndTheCommandRowHandsItsLineOn) {
    ShellCoreConstant::DEVELOPMENT_MODE = true;
    auto& p = ShellDebugMessagePanel::instance();
    overlay::Stage stage(1280, 720);
    stage.addChild(p.display());
    ASSERT_TRUE(p.toggleArea() && p.messageArea());
    EXPECT_FALSE(p.messageArea()->visible());
    // Answers whether the press hit something; the release follows in either case, so each call is
    // a whole click.
    auto click = [&](double x, double y) {
        const bool hit = stage.mouseDown(x, y);
        stage.mouseUp(x, y);
        return hit;
    };
    // The transparent corner takes the pointer and shows, then hides, the messages.
    EXPECT_TRUE(click(10, 10));
    EXPECT_TRUE(p.messagesShown());
    EXPECT_TRUE(p.messageArea()->visible());
    // Together with the click at 60 below, this puts the corner's edge between 49 and 60.
    EXPECT_TRUE(click(49, 49));
    EXPECT_FALSE(p.messageArea()->visible());
    EXPECT_FALSE(click(60, 60)) << "outside the corner the hidden area takes nothing";
    EXPECT_FALSE(p.messagesShown());

    click(10, 10);
    // The command row lies 5 below the 400-high box.
    EXPECT_EQ(p.commandField()->y(), ShellDebugMessagePanel::AREA_H + ShellDebugMessagePanel::ROW_GAP);
    EXPECT_TRUE(p.commandField()->isInput());
    std::vector<std::string> sent;
#ifndef NDEBUG
    // The receiver is used only in builds without NDEBUG, so the assignment and the check of
    // `sent` stand under the same condition.
    p.sendGmFunction = [&](const std::string& c) { sent.push_back(c); };
#endif
    // Text and keys go to the focused object, so the field needs the focus before the typing.
    stage.setFocus(p.commandField().get());
    stage.textInput("addItem 1001 5");
    stage.keyDown(overlay::Key::Enter);
    // Taking the point from the button's bounds keeps the click on it if the row's layout changes.
    const auto b = p.sendButton()->getBounds(nullptr);
    EXPECT_TRUE(click(b.x + b.width / 2, b.y + b.height / 2));
#ifndef NDEBUG
    // Enter sends the first entry and the button the second, which also shows that the field keeps
    // its text after Enter.
    EXPECT_EQ(sent, (std::vector<std::string>{"addItem 1001 5", "addItem 1001 5"}));
#else
    EXPECT_TRUE(sent.empty()) << "a release build has no command receiver";
#endif
    EXPECT_TRUE(p.messagesShown()) << "the send button is no toggle";
    stage.setFocus(nullptr);
    // The panel outlives this local stage, so it is taken off before the stage is destroyed.
    stage.removeChild(p.display().get());
}

TEST_F(DebugPanelTest, TheWheelScrollsTheMessages) {
    ShellCoreConstant::DEVELOPMENT_MODE = true;
    auto& p = ShellDebugMessagePanel::instance();
    overlay::Stage stage(1280, 720);
    stage.addChild(p.display());
    for (int i = 0; i < 200; ++i) p.addText("line " + std::to_string(i));
    const auto& box = p.messageBox();
    ASSERT_TRUE(box);
    const int hidden = box->scrollV();
    EXPECT_FALSE(stage.mouseWheel(150, 200, 3)) << "the hidden messages take no wheel";
    EXPECT_EQ(box->scrollV(), hidden);
    p.toggle();
    const int last = box->scrollV();
    // Leaves room to scroll up by 3 without reaching the top, so the exact difference can be
    // checked below.
    ASSERT_GT(last, 3);
    ASSERT_EQ(last, box->maxScrollV()) << "shown messages stand at their end";
    EXPECT_TRUE(stage.mouseWheel(150, 200, 3));
    EXPECT_EQ(box->scrollV(), last - 3);
    // From last - 3, six lines down would end at last + 3; the box stops at its end.
    EXPECT_TRUE(stage.mouseWheel(150, 200, -6));
    EXPECT_EQ(box->scrollV(), last);
    // Moves away from the end first, so that the new line has something to scroll back.
    EXPECT_TRUE(stage.mouseWheel(150, 200, 3));
    p.addText("one more");
    EXPECT_EQ(box->scrollV(), box->maxScrollV()) << "a new line scrolls to the end";
    EXPECT_GT(box->scrollV(), last - 3);
    stage.removeChild(p.display().get());
}

TEST_F(DebugPanelTest, ShowingTheMessagesShowsTheLinesLoggedWhileTheyWereHidden) {
    ShellCoreConstant::DEVELOPMENT_MODE = true;
    auto& p = ShellDebugMessagePanel::instance();
    p.display();
    p.addText("first");
    p.addText("second");
    p.toggle();
    ASSERT_TRUE(p.messageArea()->visible());
    // A line break goes in front of each line, the first included, so the text begins with one.
    EXPECT_EQ(p.messageBox()->text(), "\nfirst\nsecond");
    p.addText("third");
    EXPECT_EQ(p.messageBox()->text(), "\nfirst\nsecond\nthird") << "shown messages take each line as it comes";
    p.toggle();
    EXPECT_FALSE(p.messageArea()->visible());
    // An error added while the messages are hidden opens them, and the box then holds the earlier
    // lines as well. Added directly, it gets no [ERROR] prefix.
    p.addErrorText("broke");
    EXPECT_TRUE(p.messageArea()->visible());
    EXPECT_EQ(p.messageBox()->text(), "\nfirst\nsecond\nthird\nbroke");
}
