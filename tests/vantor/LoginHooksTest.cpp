// The program's module table hands the login's steps to the features: the world-map bosses and the trial
// rank of a login answer, the bread tick from the war's opening level on, and logout's removal of it.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "features/arena/RankModule.h"
#include "features/arena/ResourceWarContainer.h"
#include "features/arena/ResourceWarModule.h"
#include "features/login/LoginModule.h"
#include "features/system/LocalNotificationContainer.h"
#include "features/system/LocalNotificationModule.h"
#include "features/worldmap/ForestModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/amf/Codec.h"
#include "support/LinkHarness.h"
#include "vantor/ModuleTable.h"

using namespace vt;

namespace {

class LoginHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        BaseModule::resetForTests();
        LoginModule::resetForTests();
        moduleTable();
    }
    void TearDown() override {
        LoginModule::resetForTests();
        BaseModule::resetForTests();
        GameMain::resetForTests();
        UserManager::instance().resetForTests();
        DesignInstance<ResourceWarContainer>::resetForTests();
    }

    vt::test::LinkHarness h;  // the manual clock and the scheduler
};

}  // namespace

TEST_F(LoginHooksTest, TheLoginAnswersBossesReplaceTheKnownOnesAndItsRankIsTaken) {
    ASSERT_TRUE(LoginFeatureLink::installed());
    auto& h = LoginFeatureLink::get();
    auto old = std::make_shared<DForestBossInfo>();
    old->id = "gone";
    ForestModule::instance()->addBossInfo(old);
    auto b = std::make_shared<DForestBossInfo>();
    b->id = "b1";
    b->ownerName = "finder";
    b->createTime = Utility::getServerTime();  // found just now: not escaped
    h.forestBosses({amf::Value(b), amf::Value(nullptr)});
    EXPECT_EQ(ForestModule::instance()->forestBoss().size(), 1u);
    auto kept = ForestModule::instance()->readForestBoss("b1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->ownerName, "finder");
    h.artifactRank(7);
    EXPECT_EQ(RankModule::instance()->artifactBattleRank, 7);
}

TEST_F(LoginHooksTest, TheBreadTickRunsFromTheOpeningLevelUntilLogout) {
    ASSERT_TRUE(LoginFeatureLink::installed());
    auto& h = LoginFeatureLink::get();
    ResourceWarContainer::instance()->resourceWarData->openLevel = 15;
    auto user = std::make_shared<User>();
    user->level = 14;
    UserManager::instance().user = user;
    h.restartTimers();
    EXPECT_FALSE(ResourceWarModule::instance()->breadTimerRunning());
    user->level = 15;
    h.restartTimers();
    EXPECT_TRUE(ResourceWarModule::instance()->breadTimerRunning());
    h.removeTimers();
    EXPECT_FALSE(ResourceWarModule::instance()->breadTimerRunning());
}

TEST_F(LoginHooksTest, EveryStartOfTheLoginRoadReachesTheNotificationModule) {
    ASSERT_TRUE(LoginFeatureLink::installed());
    auto& h = LoginFeatureLink::get();
    LocalNotificationModule::instance()->initSuccess = true;
    h.initLocalNotify();  // the game started by itself has no notification extension
    EXPECT_FALSE(LocalNotificationModule::instance()->initSuccess);
    LocalNotificationModule::resetForTests();
}

TEST_F(LoginHooksTest, SchedulesInDesignTablesReadAsSchedulesAfterEveryModuleRegisteredItsClasses) {
    // Every module registers its design classes; none may take the shared schedule alias for a class of its
    // own, or the notification table's fixed times would read as nothing.
    for (const auto& e : moduleTable()) e.instance()->initDesignData();
    auto table = std::make_shared<LocalNotificationContainer>();
    auto record = std::make_shared<LocalNotificationData>();
    record->id = "lunch";
    record->fixedTime = std::make_shared<TimeRange>();
    record->fixedTime->hour = "12";
    record->fixedTime->minute = "0";
    table->mapDesignData.emplace();
    (*table->mapDesignData)["lunch"] = record;
    auto back = amf::decodeAs<LocalNotificationContainer>(amf::encodeAs(table));
    ASSERT_TRUE(back);
    auto read = back->readNotificationData("lunch");
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->fixedTime);
    EXPECT_EQ(read->fixedTime->hour, std::optional<std::string>("12"));
    EXPECT_TRUE(read->fixedTime->readNextFireTime());
}
