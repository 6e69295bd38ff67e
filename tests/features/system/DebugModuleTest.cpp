// The debug module: the repeat filter of client error reports, what reaches the link, and how console lines and
// the server's answers are routed by their first word.
#include <gtest/gtest.h>

#include "core/net/TCPLink.h"
#include "features/system/DebugMessagePanel.h"
#include "features/system/debug/DebugMessages.h"
#include "features/system/debug/DebugModule.h"
#include "features/system/debug/GmClientCommands.h"
#include "platform/amf/Codec.h"
#include "support/LinkHarness.h"
#include "support/LogCapture.h"
#include "support/ModuleFixture.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

TEST(GmWordsTest, WordsSplitAtEverySingleBlankAndNumbersAndFlagsAreLenient) {
    using D = DefaultGmCommand;
    EXPECT_EQ(D::words("arena fight 3 false"), (std::vector<std::string>{"arena", "fight", "3", "false"}));
    // Two blanks in a row leave an empty word between them, so the words after it move one
    // position on.
    EXPECT_EQ(D::words("a  b"), (std::vector<std::string>{"a", "", "b"}));
    // The first word is whatever stands before the first blank, here nothing. Such a line matches
    // no client command and goes to the server, as a later test shows.
    EXPECT_EQ(DebugModule::firstWord(" help"), "");
    EXPECT_EQ(DebugModule::firstWord("help me"), "help");
    // Fractions are cut towards zero, so -7.9 gives -7. A word must be a number as a whole, so
    // "3x" is 0 and not 3, and 1e20 does not fit 32 bits and is 0 too.
    const std::pair<std::string, int32_t> numbers[] = {{"12", 12}, {"-7.9", -7}, {"abc", 0}, {"", 0}, {"3x", 0}, {"1e20", 0}};
    for (const auto& [text, want] : numbers) EXPECT_EQ(D::number({"c", text}, 1), want) << text;
    EXPECT_EQ(D::number({"c"}, 1), 0) << "missing";
    EXPECT_TRUE(D::flag({"c", "false"}, 1)) << "any present word is yes";
    EXPECT_TRUE(D::flag({"c", "0"}, 1));
    EXPECT_FALSE(D::flag({"c"}, 1));
}

class DebugModuleTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        // The overlay is reset before the module is set up, so each test starts with an empty
        // console. The console test below sends through this panel without wiring anything itself.
        DebugMessagePanel::resetForTests();
        DebugModule::instance()->initialize();
        connect();
    }
    void TearDown() override {
        DebugMessagePanel::resetForTests();
        ModuleFixture::TearDown();
    }
    // The messages of one number the peer has received, in order.
    template <class T>
    std::vector<std::shared_ptr<T>> received(int32_t num) {
        // The condition is never true, so the pump runs to its limit and frames under way can
        // arrive. The peer's frames are not cleared, so a second call returns the earlier messages
        // again.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        std::vector<std::shared_ptr<T>> out;
        for (const auto& f : peer.frames)
            if (f.msgNum == num)
                if (auto m = amf::decodeAs<T>(f.body)) out.push_back(m);
        return out;
    }
};

}  // namespace

TEST_F(DebugModuleTest, AReportPassesOnlyWhenBothMessageAndTraceDiffer) {
    auto d = DebugModule::instance();
    const std::optional<std::string> none;
    d->sendClientErrorMsg("first", none);            // null trace equals the empty last trace: not reported
    d->sendClientErrorMsg("a", std::string("t1"));   // passes
    d->sendClientErrorMsg("b", std::string("t1"));   // same trace
    // "a" is still the last message although "b" came in between: a report that is held back does
    // not change what the next one is compared with. Had "b" been remembered, this one would pass.
    d->sendClientErrorMsg("a", std::string("t2"));   // same message
    d->sendClientErrorMsg("c", std::string("t3"));   // passes
    auto sent = received<CClientError>(CClientError::MSG_NUM);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->message, "a");
    EXPECT_EQ(sent[0]->stackTrace, std::optional<std::string>("t1"));
    EXPECT_EQ(sent[1]->message, "c");
    EXPECT_EQ(d->lastMessage, std::optional<std::string>("c"));
}

TEST_F(DebugModuleTest, AnErrorLoggedOfflineIsLostAndStillBlocksItsRepeat) {
    auto d = DebugModule::instance();
    link->disconnect();
    test::LogCapture quiet(false);
    Utility::error(std::string("vt::Somewhere"), "offline", std::string("trace"));
    // The filter remembers a report whether or not the link could carry it, which is why the same
    // error after reconnecting is held back.
    EXPECT_EQ(d->lastMessage, std::optional<std::string>("offline"));
    connect();
    Utility::error(std::string("vt::Somewhere"), "offline", std::string("trace"));
    EXPECT_TRUE(received<CClientError>(CClientError::MSG_NUM).empty()) << "nothing queued, nothing repeated";
}

TEST_F(DebugModuleTest, UnregisteredAndMiscasedWordsGoToTheServerWhole) {
    auto d = DebugModule::instance();
    // The whole first word must match, including its case, so "Help" is not the client's "help"
    // and " help" has an empty first word. The server gets the line unchanged, leading blank
    // included.
    for (const char* line : {"Help", " help", "moneytree init", "heroresolvefragment h1", "gold 100"}) d->doGmCommand(std::string(line));
    d->doGmCommand(std::string(""));
    d->doGmCommand(std::nullopt);
    d->doGmCommand(std::string("heroreborn h1"));  // registered: takes no action
    auto sent = received<CGmCommandRequest>(CGmCommandRequest::MSG_NUM);
    // Eight lines went in. The empty one, the missing one and the registered "heroreborn" send
    // nothing, which leaves the five of the loop.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0]->command, "Help");
    EXPECT_EQ(sent[1]->command, " help");
    EXPECT_EQ(sent[4]->command, "gold 100");
}

TEST_F(DebugModuleTest, HelpListsTheUsageTextsOnlyAfterTheServerAnswers) {
    test::LogCapture dev(true);
    auto d = DebugModule::instance();
    d->doGmCommand(std::string("help"));
    ASSERT_EQ(received<CGmCommandRequest>(CGmCommandRequest::MSG_NUM).size(), 1u);
    // Drops what was logged while the command was sent, so the usage texts found below can only
    // come from the answer.
    dev.lines.clear();
    auto answer = std::make_shared<SGmCommandResponse>();
    answer->command = "help";
    answer->result = "ok";
    d->gmCommandResponse(answer);
    std::string all;
    for (const auto& l : dev.lines) all += l + "\n";
    EXPECT_NE(all.find(" >> heroresolvefragment heroDataId"), std::string::npos);
    EXPECT_NE(all.find(" >> moneyTree init|play"), std::string::npos);
    EXPECT_EQ(all.find(" >> help"), std::string::npos);
    EXPECT_EQ(all.find(" >> addreward"), std::string::npos);
}

TEST_F(DebugModuleTest, TheConsoleSendsItsLineToTheNewestModule) {
    test::LogCapture dev(true);
    auto& panel = DebugMessagePanel::instance();
    panel->commandLine()->setText("gold 5");
    // The line passes from the panel through the module to the link. "gold" is no client command,
    // so it reaches the peer as typed.
    panel->send();
    EXPECT_EQ(panel->commandLine()->text(), "gold 5") << "the field is not cleared";
    auto sent = received<CGmCommandRequest>(CGmCommandRequest::MSG_NUM);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->command, "gold 5");
}
