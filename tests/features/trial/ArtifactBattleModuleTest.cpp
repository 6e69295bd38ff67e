// The artifact trial's finish and revive across a re-login: each on its own, rebuilt from the current fight.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "core/net/NetMessageHelper.h"
#include "features/trial/ArtifactBattleModule.h"
#include "support/PeerLink.h"

using namespace vt;
using namespace vt::test;

namespace {

// The two message numbers serve as counter keys in PeerLink and as keys of the flushed map.
constexpr int32_t FINISH = CArtifactBattleFinishRequest::MSG_NUM;
constexpr int32_t REVIVE = CArtifactBattleReviveRequest::MSG_NUM;

class ArtifactBattleModuleTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override {
        trial.reset();
        BaseModule::resetForTests();
        GameMain::resetForTests();
    }
    void fresh() {
        BaseModule::resetForTests();
        trial = ArtifactBattleModule::instance();
        trial->initialize();
        // A known starting difficulty, which the second test changes to tell old values from
        // current ones.
        trial->currentDifficulty = 4;
    }

    PeerLink net;
    std::shared_ptr<ArtifactBattleModule> trial;
};

}  // namespace

TEST_F(ArtifactBattleModuleTest, FinishAndReviveAreResentEachOnItsOwn) {
    struct Case {
        const char* what;
        HeldRequest::Flushed flushed;
        // How many further messages checkReconnected has to send, 0 or 1, on top of the first one.
        size_t finish, revive;  // sent again
    };
    // Only a number mapped to true stops its resend. In the last row both numbers are present, yet
    // both requests go out again.
    const Case cases[] = {
        {"null map", std::nullopt, 1, 1},
        {"finish flushed", std::map<int32_t, bool>{{FINISH, true}}, 0, 1},
        {"revive flushed", std::map<int32_t, bool>{{REVIVE, true}}, 1, 0},
        {"other numbers", std::map<int32_t, bool>{{1021008, true}}, 1, 1},
        {"named false", std::map<int32_t, bool>{{FINISH, false}, {REVIVE, false}}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // fresh() rebuilds the module but not net, so the counts run on across the cases and each
        // case measures from its own start.
        const size_t f0 = net.count(FINISH), r0 = net.count(REVIVE);
        trial->fightGuid = "g-1";
        trial->sendRevive();
        trial->onFightFinished("g-1", false);
        ASSERT_EQ(net.seen(FINISH, f0 + 1), f0 + 1);
        ASSERT_EQ(net.seen(REVIVE, r0 + 1), r0 + 1);
        NetMessageHelper::removeAllCallback();
        trial->checkReconnected(c.flushed);
        // With the finish flushed this expects f0 + 1 + 0, the first finish alone, while the
        // revive check expects r0 + 2.
        EXPECT_EQ(net.seen(FINISH, f0 + 1 + c.finish), f0 + 1 + c.finish);
        EXPECT_EQ(net.seen(REVIVE, r0 + 1 + c.revive), r0 + 1 + c.revive);
        NetMessageHelper::removeAllCallback();
    }
}

TEST_F(ArtifactBattleModuleTest, TheResendIsBuiltFromTheCurrentFightAndEndsWithItsOwnReply) {
    // Two finishes go out at difficulty 4, and the second takes the place of the first, so a
    // resend must carry g-2.
    trial->onFightFinished("g-old", false);
    trial->onFightFinished("g-2", true);
    // Changed after both sends: a resend that replayed the stored message would still say 4.
    trial->currentDifficulty = 5;
    trial->sendRevive();
    NetMessageHelper::removeAllCallback();
    trial->callback(std::make_shared<SArtifactBattleCodeResponse>());
    EXPECT_TRUE(trial->pendingFinish().held()) << "a code reply settles nothing";
    EXPECT_TRUE(trial->pendingRevive().held());
    trial->checkReconnected(std::nullopt);
    // Two first sends and one resend make three, so g-old is not sent again.
    ASSERT_EQ(net.seen(FINISH, 3), 3u);
    auto finish = net.last<CArtifactBattleFinishRequest>(FINISH);
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->guid, "g-2");
    EXPECT_EQ(finish->difficulty, 5);
    auto revive = net.last<CArtifactBattleReviveRequest>(REVIVE);
    ASSERT_TRUE(revive);
    // fightGuid is not set directly in this test; the guid comes from the last onFightFinished.
    EXPECT_EQ(revive->lastGuid, "g-2");

    trial->callback(std::make_shared<SArtifactBattleReviveResponse>());
    EXPECT_FALSE(trial->pendingRevive().held());
    EXPECT_TRUE(trial->pendingFinish().held());
    trial->callback(std::make_shared<SArtifactBattleFinishResponse>());
    EXPECT_FALSE(trial->pendingFinish().held());
    NetMessageHelper::removeAllCallback();
    trial->checkReconnected(std::nullopt);
    // Both checks ask for one more than was sent. The totals stay at three finishes and two
    // revives, since nothing is held any more.
    EXPECT_EQ(net.seen(FINISH, 4), 3u);
    EXPECT_EQ(net.seen(REVIVE, 3), 2u);
}
