// The development overlay: error reports open its log view, which beyond 1000 lines drops its oldest 100 before
// the next text; its command line sends with Enter or " send ".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/Utility.h"
#include "features/system/DebugMessagePanel.h"
#include "platform/overlay/Stage.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

// The fewest log lines of `each` wrapped lines that hold more than the view's thousand.
size_t linesPastTheLimit(size_t each) { return DebugMessagePanel::MAX_LINES / each + 1; }

}  // namespace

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
    for (int i = 0; i < 1001; ++i) p->addErrorText("line " + std::to_string(i));
    // A thousand lines are not more than a thousand: the 1001st joins them.
    EXPECT_EQ(p->lines().size(), 1001u);
    EXPECT_EQ(p->lines().front(), "line 0");
    // Holding 1001, the log loses its first hundred before the next line is added.
    p->addErrorText("line 1001");
    EXPECT_EQ(p->lines().size(), 902u);
    EXPECT_EQ(p->lines().front(), "line 100");
    EXPECT_EQ(p->lines().back(), "line 1001");
    DebugMessagePanel::resetForTests();
}

// The thousand lines are the view's, after word wrap: a log line too long for the view counts as every line it
// takes, and the hundred dropped may end inside one, which goes on from its next wrapped line.
TEST(DebugMessagePanel, TheLimitCountsTheLinesAsTheViewWrapsThem) {
    DebugMessagePanel::resetForTests();
    test::LogCapture dev(true);
    auto& p = DebugMessagePanel::instance();
    // Words of one letter each, enough for a few of the view's lines at size 12 across 900.
    std::string words;
    for (int i = 0; i < 400; ++i) words += (i % 2 ? "b " : "a ");
    p->addErrorText(words);
    const size_t each = p->shownLines();
    ASSERT_GE(each, 3u) << "the long line wraps";
    const size_t count = linesPastTheLimit(each);
    for (size_t i = 1; i < count; ++i) p->addErrorText(words);
    ASSERT_GT(p->shownLines(), DebugMessagePanel::MAX_LINES);
    ASSERT_EQ(p->lines().size(), count) << "far fewer log lines than a thousand";
    const size_t before = p->shownLines();
    p->addErrorText("last");
    EXPECT_EQ(p->shownLines(), before - DebugMessagePanel::DROP_LINES + 1);
    const size_t whole = DebugMessagePanel::DROP_LINES / each, cut = DebugMessagePanel::DROP_LINES % each;
    EXPECT_EQ(p->lines().size(), count - whole + 1);
    if (cut > 0) EXPECT_LT(p->lines().front().size(), words.size()) << "the head of the line cut is gone";
    else EXPECT_EQ(p->lines().front(), words);
    EXPECT_EQ(p->lines().back(), "last");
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

// The command line as a player uses it on the overlay's stage: Enter in the field and a tap on " send " both
// hand over the whole line, the field keeps it for the next try, and a press on the console goes no further.
TEST(DebugMessagePanel, EnterAndSendHandOverTheTypedLineAndThePressStaysOnTheConsole) {
    DebugMessagePanel::resetForTests();
    test::LogCapture dev(true);
    auto stage = std::make_shared<overlay::Stage>(1280, 720);
    auto& p = DebugMessagePanel::instance();
    stage->addChild(p->display());
    int stagePresses = 0;
    stage->addEventListener(overlay::Event::MOUSE_DOWN, [&](overlay::Event&) { ++stagePresses; });
    std::vector<std::string> sent;
    p->sendGmFunction = [&](const std::string& line) { sent.push_back(line); };
    auto tap = [&](double x, double y) {
        stage->mouseDown(x, y);
        stage->mouseUp(x, y);
    };
    tap(25, 25);  // the toggle square
    ASSERT_TRUE(p->logViewOpen());
    const auto field = p->commandLine()->getBounds(nullptr);
    tap(field.x + 5, field.y + field.height / 2);
    ASSERT_EQ(stage->focus(), p->commandLine().get()) << "a tap on the field lets the player type";
    stage->textInput("addreward 100 x 1");
    stage->keyDown(overlay::Key::Enter);
    EXPECT_EQ(sent, (std::vector<std::string>{"addreward 100 x 1"}));
    EXPECT_EQ(p->commandLine()->text(), "addreward 100 x 1");
    tap(field.x + field.width + 40, field.y + field.height / 2);  // " send ", right of the field
    EXPECT_EQ(sent, (std::vector<std::string>{"addreward 100 x 1", "addreward 100 x 1"}));
    EXPECT_EQ(stagePresses, 0) << "a press on the console reached the overlay's stage";
    tap(25, 25);
    EXPECT_FALSE(p->logViewOpen());
    stage->removeChild(p->display().get());
    DebugMessagePanel::resetForTests();
}

// The log view shows its newest lines, where a GM line's answer arrives, however many came before.
TEST(DebugMessagePanel, TheLogViewShowsItsLastLine) {
    DebugMessagePanel::resetForTests();
    test::LogCapture dev(true);
    auto& p = DebugMessagePanel::instance();
    for (int i = 0; i < 80; ++i) p->addText("line " + std::to_string(i));
    p->toggle();
    const auto& view = p->logView();
    ASSERT_GT(view->maxScrollV(), 1) << "the fixture's lines must not fit the view";
    EXPECT_EQ(view->scrollV(), view->maxScrollV());
    p->addText("[GM COMMAND] command:help result:");
    EXPECT_EQ(view->scrollV(), view->maxScrollV());
    DebugMessagePanel::resetForTests();
}

// The log view is a bordered view of small text above the command line's larger one.
TEST(DebugMessagePanel, TheLogIsSmallBorderedTextAboveTheLargerCommandLine) {
    DebugMessagePanel::resetForTests();
    auto& p = DebugMessagePanel::instance();
    EXPECT_EQ(p->logView()->defaultTextFormat().size, std::optional<double>(12));
    EXPECT_TRUE(p->logView()->border());
    EXPECT_EQ(p->commandLine()->defaultTextFormat().size, std::optional<double>(18));
    DebugMessagePanel::resetForTests();
}
