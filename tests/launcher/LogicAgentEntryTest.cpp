#include "launcher/core/LogicAgentEntry.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using namespace vt;

namespace {
struct LogicAgentEntryTest : ::testing::Test {
    void SetUp() override { LogicAgentEntry::resetForTests(); }
    void TearDown() override { LogicAgentEntry::resetForTests(); }
    test::LogCapture log{false};  // the trace line is written whatever the development mode
};
}  // namespace

TEST_F(LogicAgentEntryTest, AFoundClassIsCachedForTheRestOfTheProcess) {
    auto first = std::make_shared<runtime::FnClassRef>("vt.game.Constant");
    LogicAgentEntry::space().define(first);
    EXPECT_EQ(LogicAgentEntry::Constant(), first);
    // A later definition under the same name does not replace what was found.
    LogicAgentEntry::space().define(std::make_shared<runtime::FnClassRef>("vt.game.Constant"));
    EXPECT_EQ(LogicAgentEntry::Constant(), first);
}

TEST_F(LogicAgentEntryTest, AnUndefinedNameIsTracedEveryTimeAndNeverCached) {
    EXPECT_EQ(LogicAgentEntry::UserManager(), nullptr);
    EXPECT_EQ(LogicAgentEntry::UserManager(), nullptr);
    EXPECT_EQ(log.count("class not found, clazzName:vt.user.UserManager"), 2u);
    // Once the module defines it, the next lookup finds it.
    LogicAgentEntry::space().define(std::make_shared<runtime::FnClassRef>("vt.user.UserManager"));
    EXPECT_NE(LogicAgentEntry::UserManager(), nullptr);
    EXPECT_EQ(LogicAgentEntry::createCTopUpResultRequest(), nullptr);
}

TEST_F(LogicAgentEntryTest, MembersAreReadAndWrittenByNameAndAMissingOneIsReported) {
    std::string platform = "talvLocal";
    auto c = std::make_shared<runtime::FnClassRef>("vt.game.Constant");
    c->text("CLIENT_CURRENT_PLATFORM", &platform);
    LogicAgentEntry::space().define(c);
    EXPECT_TRUE(LogicAgentEntry::write("vt.game.Constant", "CLIENT_CURRENT_PLATFORM", "oskel"));
    EXPECT_EQ(platform, "oskel");
    EXPECT_EQ(LogicAgentEntry::read("vt.game.Constant", "CLIENT_CURRENT_PLATFORM"), "oskel");
    EXPECT_FALSE(LogicAgentEntry::write("vt.game.Constant", "NO_SUCH_FIELD", "x"));
    EXPECT_TRUE(log.has("member not found"));
    EXPECT_FALSE(LogicAgentEntry::read("vt.game.Nothing", "X"));
}
