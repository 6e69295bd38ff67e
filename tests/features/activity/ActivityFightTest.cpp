// The activity dungeon's fight road in its controller, against a peer on loopback: a tapped stage goes through
// the default formation into the start request; the settlement asked once the battle's check is answered is
// kept until its own answer and goes out again after a re-login unless the link's queue already sent it; the
// answer counts the day's fights, a double use and the daily task, and a re-sent one shows its rewards without
// granting them a second time.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "features/activity/ActivityContainer.h"
#include "features/activity/ActivityMessages.h"
#include "features/activity/ActivityModule.h"
#include "frame/FormationLink.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/activity/ActivityUiData.h"
#include "support/PeerLink.h"

using namespace vt;
using namespace vt::test;

namespace {

constexpr int32_t START = CActivityRewardRequest::MSG_NUM, FINISH = CActivityFightFinish::MSG_NUM;

// The formation screen's start at once, as a player who confirms the formation shown.
struct StartAtOnce : FormationLink {
    std::vector<std::string> opened;
    void showPanel(const std::string& tcId, StartFn cbStart, ReturnFn, const amf::Value&, bool, bool) override {
        opened.push_back(tcId);
        if (cbStart) cbStart(amf::Value());
    }
};

DRewardInfoPtr money(double amount) {
    auto r = std::make_shared<DRewardInfo>();
    r->type = 100;
    r->amount = amount;
    return r;
}

class ActivityFightTest : public ::testing::Test {
protected:
    void SetUp() override {
        BaseModule::resetForTests();
        user = std::make_shared<User>();
        user->level = 20;
        UserManager::instance().user = user;
        auto stage = std::make_shared<ActivityInstanceData>();
        stage->id = "a1";
        stage->userLv = 1;
        auto group = std::make_shared<ActivityGroupData>();
        group->id = "a";
        group->challengeTimes = 5;
        group->instanceList = std::vector<ActivityInstanceDataPtr>{stage};
        auto table = std::make_shared<ActivityContainer>();
        table->mapDesignData = DesignDataMap{{"a", group}};
        table->setInstance(table);
        formation = std::make_shared<StartAtOnce>();
        FormationLink::install(formation);
        FightModule::instance()->initialize();
        module = ActivityModule::instance();
        module->initialize();
    }
    void TearDown() override {
        module.reset();
        FormationLink::install(nullptr);
        DesignInstance<ActivityContainer>::resetForTests();
        UserManager::instance().resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GameMain::resetForTests();
    }
    // Group "a" and its stage tapped, the formation confirmed and the start answered: the battle runs.
    void startFight(bool isDouble) {
        auto group = std::make_shared<ActivityChapterUiData>();
        group->id = "a";
        module->callback(std::make_shared<ActivityChapterItemEvent>(group));
        auto stage = std::make_shared<ActivityInstanceUiData>();
        stage->id = "a1";
        stage->isOpen = true;
        module->callback(std::make_shared<ActivityInstanceEvent>(stage, isDouble));
        ASSERT_EQ(formation->opened.back(), ActivityModule::TACTICAL_ID);
        const size_t starts = net.count(START);
        ASSERT_EQ(net.seen(START, starts + 1), starts + 1);
        auto req = net.last<CActivityRewardRequest>(START);
        ASSERT_TRUE(req);
        EXPECT_EQ(req->groupId, "a");
        EXPECT_EQ(req->instId, "a1");
        EXPECT_EQ(req->isDouble, isDouble);
        NetMessageHelper::removeAllCallback();
        auto started = std::make_shared<SActivityRewardResp>();
        started->guid = "g-act";
        module->callback(started);
    }
    // The battle's check answered: the battle hands its end to the dungeon, which asks to settle.
    void battleChecked() {
        auto checked = std::make_shared<SFightServerAuth>();
        checked->guid = "g-act";
        FightModule::instance()->callback(checked);
    }
    std::shared_ptr<SActivityFightFinish> won(bool isDouble, bool reSent, int32_t dailyTimes) {
        auto r = std::make_shared<SActivityFightFinish>();
        r->bWin = true;
        r->isDouble = isDouble;
        r->reSent = reSent;
        r->dailyTimes = dailyTimes;
        r->lastFightTime = 5'000'000;
        r->instRewards = std::vector<DRewardInfoPtr>{money(300)};
        return r;
    }
    UserActivityGroupData& record() { return *user->readActivityData("a"); }

    PeerLink net;
    std::shared_ptr<User> user;
    std::shared_ptr<StartAtOnce> formation;
    std::shared_ptr<ActivityModule> module;
};

}  // namespace

TEST_F(ActivityFightTest, TheSettlementIsKeptUntilAnsweredAndGoesOutAgainAfterAReloginUnlessTheLinkSentIt) {
    ASSERT_NO_FATAL_FAILURE(startFight(false));
    battleChecked();
    ASSERT_EQ(net.seen(FINISH, 1), 1u);
    ASSERT_TRUE(module->pendingFinish());
    EXPECT_EQ(module->pendingFinish()->guid, "g-act") << "the start answer's fight";
    NetMessageHelper::removeAllCallback();  // the connection was lost before the answer

    module->checkReconnected(std::map<int32_t, bool>{{FINISH, true}});
    EXPECT_EQ(net.seen(FINISH, 2), 1u) << "the link's queue already sent it";
    module->checkReconnected(std::map<int32_t, bool>{{START, true}});
    EXPECT_EQ(net.seen(FINISH, 2), 2u) << "the queue held other requests";
    NetMessageHelper::removeAllCallback();
    module->checkReconnected(std::nullopt);
    EXPECT_EQ(net.seen(FINISH, 3), 3u) << "nothing was queued";
    auto resent = net.last<CActivityFightFinish>(FINISH);
    ASSERT_TRUE(resent);
    EXPECT_EQ(resent->guid, "g-act");
    NetMessageHelper::removeAllCallback();

    module->callback(won(false, true, 1));
    EXPECT_FALSE(module->pendingFinish()) << "answered: nothing waits";
    module->checkReconnected(std::nullopt);
    EXPECT_EQ(net.seen(FINISH, 4), 3u);
}

TEST_F(ActivityFightTest, AWonAnswerCountsTheDayTheDoubleUseAndTheTaskAndARepeatedOneGrantsNothingAgain) {
    struct Case {
        bool isDouble, reSent;
        int32_t doubleTimes;  // after the answer, from 0
        double money;         // after the answer, from 1000
    };
    for (const Case c : {Case{false, false, 0, 1300}, Case{true, false, 1, 1300}, Case{false, true, 0, 1000}}) {
        SCOPED_TRACE(std::to_string(c.isDouble) + " " + std::to_string(c.reSent));
        user->setMoney(1000);
        user->bonusData->passActivityInstanceTimes = 2;
        ASSERT_NO_FATAL_FAILURE(startFight(c.isDouble));
        record().doubleTimes = 0;
        battleChecked();
        module->callback(won(c.isDouble, c.reSent, 4));
        EXPECT_EQ(user->bonusData->passActivityInstanceTimes, 3) << "a won fight counts towards its daily task";
        EXPECT_EQ(record().dailyTimes, 4) << "the day's fights as the server counts them";
        EXPECT_EQ(record().doubleTimes, c.doubleTimes);
        EXPECT_EQ(record().lastFightTime, 5'000'000) << "the cool-down starts at the server's time";
        EXPECT_EQ(user->money(), c.money);
    }

    // A lost fight starts the cool-down and counts nothing else.
    user->bonusData->passActivityInstanceTimes = 2;
    ASSERT_NO_FATAL_FAILURE(startFight(false));
    battleChecked();
    auto lost = std::make_shared<SActivityFightFinish>();
    lost->lastFightTime = 6'000'000;
    lost->dailyTimes = 9;
    module->callback(lost);
    EXPECT_EQ(user->bonusData->passActivityInstanceTimes, 2);
    EXPECT_EQ(record().dailyTimes, 4);
    EXPECT_EQ(record().lastFightTime, 6'000'000);
}
